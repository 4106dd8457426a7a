import QtQuick
import "qrc:/kt/decision-dialogs"

BurrowWyrmLayout { phone: true }

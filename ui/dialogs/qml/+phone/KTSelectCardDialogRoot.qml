import QtQuick
import "qrc:/kt/decision-dialogs"

SelectCardLayout { phone: true }

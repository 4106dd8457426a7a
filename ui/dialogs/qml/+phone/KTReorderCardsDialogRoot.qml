import QtQuick
import "qrc:/kt/decision-dialogs"

ReorderLayout { phone: true }

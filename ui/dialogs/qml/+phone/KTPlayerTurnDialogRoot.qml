import QtQuick
import "qrc:/kt/decision-dialogs"

TurnLayout { phone: true }

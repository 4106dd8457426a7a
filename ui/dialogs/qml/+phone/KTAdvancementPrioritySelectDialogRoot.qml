import QtQuick
import "qrc:/kt/decision-dialogs"

PriorityLayout { phone: true }

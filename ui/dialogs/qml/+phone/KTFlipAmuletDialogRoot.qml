import QtQuick
import "qrc:/kt/decision-dialogs"

FlipAmuletLayout { phone: true }

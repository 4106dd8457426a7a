import QtQuick
import "qrc:/kt/decision-dialogs"

LeaderLayout { phone: true }

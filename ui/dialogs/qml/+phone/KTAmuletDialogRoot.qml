import QtQuick
import "qrc:/kt/decision-dialogs"

AmuletZoomLayout { phone: true }

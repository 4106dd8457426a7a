import QtQuick
import "qrc:/kt/decision-dialogs"

AmuletChoiceLayout { phone: true }

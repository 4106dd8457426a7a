import QtQuick
import "qrc:/kt/decision-dialogs"

AbilityLayout { phone: true }

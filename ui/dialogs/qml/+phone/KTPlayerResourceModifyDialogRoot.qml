import QtQuick
import "qrc:/kt/decision-dialogs"

SpiritToWildLayout { phone: true }

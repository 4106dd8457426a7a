// placeholder
import QtQuick
Item { property QtObject hud }

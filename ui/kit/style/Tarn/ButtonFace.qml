import QtQuick

// The one look of everything a player presses: a wooden plank in a brass rim. The wood is the
// palette's button colour (the theme sets it), lit when hovered, pressed in when down, greyed
// when disabled; `tone` recolours it (the palette's bright text for a destructive choice).
Item {
    id: face
    property bool down: false
    property bool hovered: false
    property bool focused: false
    property bool highlighted: false
    property color tone: palette.button
    readonly property real rim: Math.max(2, Math.round(Math.min(width, height) * 0.045))

    implicitWidth: 160
    implicitHeight: 48
    opacity: face.enabled ? 1 : 0.55

    // The brass rim.
    Rectangle {
        anchors.fill: parent
        radius: Math.min(height / 2, 12)
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.lighter(face.palette.mid, 1.25) }
            GradientStop { position: 0.5; color: face.palette.mid }
            GradientStop { position: 1.0; color: Qt.darker(face.palette.mid, 1.6) }
        }
    }
    // The wood, with a little grain.
    Rectangle {
        id: wood
        anchors.fill: parent
        anchors.margins: face.rim
        radius: Math.max(0, Math.min(height / 2, 12) - face.rim)
        readonly property color base: !face.enabled ? Qt.hsla(face.tone.hslHue, face.tone.hslSaturation * 0.2, face.tone.hslLightness, 1)
                                      : face.down ? Qt.darker(face.tone, 1.35)
                                      : face.hovered || face.highlighted ? Qt.lighter(face.tone, 1.2) : face.tone
        gradient: Gradient {
            GradientStop { position: 0.0; color: face.down ? Qt.darker(wood.base, 1.2) : Qt.lighter(wood.base, 1.18) }
            GradientStop { position: 0.55; color: wood.base }
            GradientStop { position: 1.0; color: face.down ? Qt.lighter(wood.base, 1.05) : Qt.darker(wood.base, 1.3) }
        }
        Repeater {
            model: 3
            Rectangle {
                x: wood.width * (0.1 + index * 0.26)
                y: wood.height * (0.28 + 0.22 * index)
                width: wood.width * 0.3
                height: 1
                color: Qt.darker(wood.base, 1.25)
                opacity: 0.6
            }
        }
    }
    FocusRing {
        anchors.fill: parent
        visible: face.focused
        radius: Math.min(height / 2, 12)
    }
}

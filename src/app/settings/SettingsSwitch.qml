import QtQuick
import QtQuick.Templates as T
import Ostrel.Platform

// The form's on/off switch: a 51 by 31 point capsule, green when on, with a white knob that slides across.
T.Switch {
    id: control

    implicitWidth: 51
    implicitHeight: 31
    padding: 0
    focusPolicy: Qt.StrongFocus

    indicator: Rectangle {
        objectName: "switchTrack"
        width: 51
        height: 31
        radius: height / 2
        color: control.checked ? Theme.green : Theme.withOpacity(Theme.systemGray3, 0.55)
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.blue

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }

        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            y: 2
            width: 27
            height: 27
            radius: width / 2
            color: control.down ? Theme.systemGray6 : Theme.white

            // A faint edge below the knob stands in for its shadow (Qt Quick 6.4 has no blur).
            Rectangle {
                z: -1
                x: -0.5
                y: 0
                width: parent.width + 1
                height: parent.height + 1.5
                radius: height / 2
                color: Qt.rgba(0, 0, 0, 0.1)
            }

            Behavior on x {
                SpringMotion {
                    response: 0.3
                    dampingFraction: 0.8
                }
            }
        }
    }
}

import QtQuick
import KessaTarn.FrameworkTest

TestThrowingSceneRoot {
    objectName: "testThrowingScene"
    width: 400
    height: 300
}

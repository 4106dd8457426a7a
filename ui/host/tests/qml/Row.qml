import QtQuick
import KessaTarn.Engine
import KessaTarn.Test

TestSceneRoot {
    width: 400
    height: 100
    Row {
        TestControl { id: a; objectName: "a"; width: 100; height: 100; Nav.right: b }
        TestControl { id: b; objectName: "b"; width: 100; height: 100; Nav.left: a; Nav.right: c }
        TestControl { id: c; objectName: "c"; width: 100; height: 100; Nav.left: b; Nav.right: d }
        TestControl { id: d; objectName: "d"; width: 100; height: 100; Nav.left: c }
    }
}

import QtQuick
import KessaTarn.BoardMarkets

KTAdvancementsSceneRoot {
}

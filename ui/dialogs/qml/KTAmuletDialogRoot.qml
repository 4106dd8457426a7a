import QtQuick

AmuletZoomLayout { phone: false }

import QtQuick

LeaderLayout { phone: false }

import QtQuick

FlipAmuletLayout { phone: false }

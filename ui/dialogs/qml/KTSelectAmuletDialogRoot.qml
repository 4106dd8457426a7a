import QtQuick

AmuletChoiceLayout { phone: false }

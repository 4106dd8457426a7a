import QtQuick

AbilityLayout { phone: false }

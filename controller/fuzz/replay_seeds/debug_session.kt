{
  "$type": "Game.CoreLogic.PersistentGameState, KessaTarn",
  "Config": {
    "$type": "Game.CoreLogic.GameConfig, KessaTarn",
    "FutureType": 0,
    "Players": {
      "$type": "Game.CoreLogic.GamePlayerConfig[], KessaTarn",
      "$values": [
        {
          "$type": "Game.CoreLogic.GamePlayerConfig, KessaTarn",
          "Type": 0,
          "Difficulty": 1,
          "ClanIdx": 0,
          "PlayerName": "You",
          "IsLoggedInPlayer": true,
          "OnlineID": null
        },
        {
          "$type": "Game.CoreLogic.GamePlayerConfig, KessaTarn",
          "Type": 1,
          "Difficulty": 1,
          "ClanIdx": 1,
          "PlayerName": "Easy1",
          "IsLoggedInPlayer": false,
          "OnlineID": null
        },
        {
          "$type": "Game.CoreLogic.GamePlayerConfig, KessaTarn",
          "Type": 1,
          "Difficulty": 1,
          "ClanIdx": 2,
          "PlayerName": "Easy2",
          "IsLoggedInPlayer": false,
          "OnlineID": null
        }
      ]
    },
    "GameType": 0,
    "VPTokenCount": 28,
    "VPScalar": 1,
    "EnabledExpansions": 0,
    "Seed": 160,
    "OfflineGameId": null,
    "GameID": "2026-December-27-16-56-10.427",
    "NetTurnTimeLimit": 60,
    "EnableLeadersPerExpansion": 0,
    "EnableAmuletsPerExpansion": 0,
    "GameConfigVersion": 1,
    "_soak": null,
    "EnableLeaders": false,
    "EnableAmulets": false
  },
  "ActionLog": {
    "$type": "Game.CoreLogic.GameActionLog, KessaTarn",
    "_actions": {
      "$type": "System.Collections.Generic.List`1[[Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn]], mscorlib",
      "$values": [
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 1849027015,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPassAction, KessaTarn",
            "UID": 0,
            "PlayerIdx": 0
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 1849027015,
          "Action": {
            "$type": "Game.CoreLogic.HarvestPassAction, KessaTarn",
            "UID": 1,
            "PlayerIdx": 0
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPushStartMarker, KessaTarn",
            "UID": 2,
            "PlayerIdx": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 754834846,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPushEndMarker, KessaTarn",
            "UID": 3,
            "PlayerIdx": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 754834846,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPassAction, KessaTarn",
            "UID": 4,
            "PlayerIdx": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 3853068094,
          "Action": {
            "$type": "Game.CoreLogic.PurchaseAdvancementAction, KessaTarn",
            "UID": 5,
            "PlayerIdx": 1,
            "AdvancementID": 171,
            "TargetCardID": 14,
            "IndexInCard": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 3853068094,
          "Action": {
            "$type": "Game.CoreLogic.HarvestPassAction, KessaTarn",
            "UID": 6,
            "PlayerIdx": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 2026996598,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPassAction, KessaTarn",
            "UID": 7,
            "PlayerIdx": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 1519649541,
          "Action": {
            "$type": "Game.CoreLogic.PurchaseAdvancementAction, KessaTarn",
            "UID": 8,
            "PlayerIdx": 2,
            "AdvancementID": 172,
            "TargetCardID": 25,
            "IndexInCard": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 1519649541,
          "Action": {
            "$type": "Game.CoreLogic.HarvestPassAction, KessaTarn",
            "UID": 9,
            "PlayerIdx": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPushStartMarker, KessaTarn",
            "UID": 10,
            "PlayerIdx": 0
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 3164353488,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPushEndMarker, KessaTarn",
            "UID": 11,
            "PlayerIdx": 0
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 3164353488,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPassAction, KessaTarn",
            "UID": 12,
            "PlayerIdx": 0
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 995475572,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPassAction, KessaTarn",
            "UID": 13,
            "PlayerIdx": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 1024674579,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPassAction, KessaTarn",
            "UID": 14,
            "PlayerIdx": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 3566964285,
          "Action": {
            "$type": "Game.CoreLogic.PurchaseAdvancementAction, KessaTarn",
            "UID": 15,
            "PlayerIdx": 2,
            "AdvancementID": 176,
            "TargetCardID": 20,
            "IndexInCard": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 2503206247,
          "Action": {
            "$type": "Game.CoreLogic.PurchaseAdvancementAction, KessaTarn",
            "UID": 16,
            "PlayerIdx": 2,
            "AdvancementID": 177,
            "TargetCardID": 21,
            "IndexInCard": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 2503206247,
          "Action": {
            "$type": "Game.CoreLogic.HarvestPassAction, KessaTarn",
            "UID": 17,
            "PlayerIdx": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPushStartMarker, KessaTarn",
            "UID": 18,
            "PlayerIdx": 0
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 1922665665,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPushEndMarker, KessaTarn",
            "UID": 19,
            "PlayerIdx": 0
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 1922665665,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPassAction, KessaTarn",
            "UID": 20,
            "PlayerIdx": 0
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 1257942298,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPassAction, KessaTarn",
            "UID": 21,
            "PlayerIdx": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 2679149439,
          "Action": {
            "$type": "Game.CoreLogic.PurchaseAdvancementAction, KessaTarn",
            "UID": 22,
            "PlayerIdx": 1,
            "AdvancementID": 60,
            "TargetCardID": 17,
            "IndexInCard": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 2679149439,
          "Action": {
            "$type": "Game.CoreLogic.HarvestPassAction, KessaTarn",
            "UID": 23,
            "PlayerIdx": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 603600359,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPassAction, KessaTarn",
            "UID": 24,
            "PlayerIdx": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 2361566108,
          "Action": {
            "$type": "Game.CoreLogic.PurchaseAdvancementAction, KessaTarn",
            "UID": 25,
            "PlayerIdx": 2,
            "AdvancementID": 178,
            "TargetCardID": 22,
            "IndexInCard": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 2361566108,
          "Action": {
            "$type": "Game.CoreLogic.HarvestPassAction, KessaTarn",
            "UID": 26,
            "PlayerIdx": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 2489047028,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPassAction, KessaTarn",
            "UID": 27,
            "PlayerIdx": 0
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 2489047028,
          "Action": {
            "$type": "Game.CoreLogic.HarvestPassAction, KessaTarn",
            "UID": 28,
            "PlayerIdx": 0
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 160903867,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPassAction, KessaTarn",
            "UID": 29,
            "PlayerIdx": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 1547773140,
          "Action": {
            "$type": "Game.CoreLogic.PurchaseAdvancementAction, KessaTarn",
            "UID": 30,
            "PlayerIdx": 1,
            "AdvancementID": 179,
            "TargetCardID": 10,
            "IndexInCard": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 1547773140,
          "Action": {
            "$type": "Game.CoreLogic.HarvestPassAction, KessaTarn",
            "UID": 31,
            "PlayerIdx": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 664054660,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPassAction, KessaTarn",
            "UID": 32,
            "PlayerIdx": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 4171246311,
          "Action": {
            "$type": "Game.CoreLogic.HarvestPassAction, KessaTarn",
            "UID": 33,
            "PlayerIdx": 0
          }
        }
      ]
    },
    "Size": 34
  },
  "BuildVersion": 0,
  "SaveVersion": 26
}
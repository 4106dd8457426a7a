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
          "PlayerName": "Waveguards",
          "IsLoggedInPlayer": true,
          "OnlineID": "member-a"
        },
        {
          "$type": "Game.CoreLogic.GamePlayerConfig, KessaTarn",
          "Type": 1,
          "Difficulty": 25,
          "ClanIdx": 2,
          "PlayerName": "Lifewardens",
          "IsLoggedInPlayer": false,
          "OnlineID": null
        }
      ]
    },
    "GameType": 2,
    "VPTokenCount": 33,
    "VPScalar": 0,
    "EnabledExpansions": 2,
    "Seed": 3,
    "OfflineGameId": null,
    "GameID": "2024-March-05-9-07-03.042",
    "NetTurnTimeLimit": 60,
    "EnableLeadersPerExpansion": 2,
    "EnableAmuletsPerExpansion": 2,
    "GameConfigVersion": 0,
    "_soak": null,
    "EnableLeaders": true,
    "EnableAmulets": false
  },
  "ActionLog": {
    "$type": "Game.CoreLogic.GameActionLog, KessaTarn",
    "_actions": {
      "$type": "System.Collections.Generic.List`1[[Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn]], mscorlib",
      "$values": [
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPushStartMarker, KessaTarn",
            "UID": -1,
            "PlayerIdx": 0
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPassAction, KessaTarn",
            "UID": -1,
            "PlayerIdx": 0
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.UndoPurchaseAction, KessaTarn",
            "UID": -1,
            "PlayerIdx": 1,
            "Action": {
              "$type": "Game.CoreLogic.PurchaseAdvancementAction, KessaTarn",
              "UID": -1,
              "PlayerIdx": 1,
              "AdvancementID": 4,
              "TargetCardID": 5,
              "IndexInCard": 0
            }
          }
        }
      ]
    },
    "Size": 3
  },
  "BuildVersion": 0,
  "SaveVersion": 12
}
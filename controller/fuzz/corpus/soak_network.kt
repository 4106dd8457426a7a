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
    "GameType": 1,
    "VPTokenCount": 103,
    "VPScalar": 2,
    "EnabledExpansions": 5,
    "Seed": 12345,
    "OfflineGameId": null,
    "GameID": "2024-March-05-9-07-03.042",
    "NetTurnTimeLimit": 60,
    "EnableLeadersPerExpansion": 4,
    "EnableAmuletsPerExpansion": 4,
    "GameConfigVersion": 1,
    "_soak": {
      "$type": "Game.CoreLogic.SoakConfig, KessaTarn",
      "Realtime": true,
      "EndOfRoundSaving": true,
      "EndOfRoundLoading": true
    },
    "EnableLeaders": true,
    "EnableAmulets": true
  },
  "ActionLog": {
    "$type": "Game.CoreLogic.GameActionLog, KessaTarn",
    "_actions": {
      "$type": "System.Collections.Generic.List`1[[Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn]], mscorlib",
      "$values": [
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 2654435769,
          "Action": {
            "$type": "Game.CoreLogic.GameOverMarker, KessaTarn",
            "UID": 100,
            "PlayerIdx": -1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 1013904242,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPassAction, KessaTarn",
            "UID": 101,
            "PlayerIdx": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 3668340011,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPushStartMarker, KessaTarn",
            "UID": 102,
            "PlayerIdx": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 2027808484,
          "Action": {
            "$type": "Game.CoreLogic.PlantingPushEndMarker, KessaTarn",
            "UID": 103,
            "PlayerIdx": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 387276957,
          "Action": {
            "$type": "Game.CoreLogic.PurchaseAdvancementAction, KessaTarn",
            "UID": 104,
            "PlayerIdx": 1,
            "AdvancementID": 11,
            "TargetCardID": 21,
            "IndexInCard": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 3041712726,
          "Action": {
            "$type": "Game.CoreLogic.UpgradeLeaderAction, KessaTarn",
            "UID": 105,
            "PlayerIdx": 1,
            "AdvancementID": 12,
            "TargetCardID": 40,
            "IndexInCard": 0,
            "LeaderID": 12,
            "UseAltCost": true,
            "AltCostTransaction": {
              "$type": "Game.CoreLogic.Transaction, KessaTarn",
              "Currency": {
                "$type": "Game.CoreLogic.Currency, KessaTarn",
                "Decay": -1,
                "Growth": 0,
                "Mana": 3,
                "TurnVP": 0,
                "FinalVP": 0,
                "AnimalSpirit": 0,
                "ForestSpirit": 0,
                "SkySpirit": 0,
                "WildSpirit": 0,
                "Guardian": 0,
                "NegativeVP": 0,
                "CurseToken": 2,
                "NonWildSpirit": 0,
                "NetFinalVP": 0,
                "NetTurnVP": 2
              },
              "IsValid": 0,
              "PCardType": 0
            }
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 1401181199,
          "Action": {
            "$type": "Game.CoreLogic.PurchaseTarnCardAction, KessaTarn",
            "UID": 106,
            "PlayerIdx": 1,
            "TarnCardID": 13,
            "Transaction": {
              "$type": "Game.CoreLogic.Transaction, KessaTarn",
              "Currency": {
                "$type": "Game.CoreLogic.Currency, KessaTarn",
                "Decay": -1,
                "Growth": 0,
                "Mana": 3,
                "TurnVP": 0,
                "FinalVP": 0,
                "AnimalSpirit": 0,
                "ForestSpirit": 0,
                "SkySpirit": 0,
                "WildSpirit": 0,
                "Guardian": 0,
                "NegativeVP": 0,
                "CurseToken": 2,
                "NonWildSpirit": 0,
                "NetFinalVP": 0,
                "NetTurnVP": 2
              },
              "IsValid": 0,
              "PCardType": 1
            }
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 4055616968,
          "Action": {
            "$type": "Game.CoreLogic.HarvestPassAction, KessaTarn",
            "UID": 107,
            "PlayerIdx": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 2415085441,
          "Action": {
            "$type": "Game.CoreLogic.InvokeAdvancementAction, KessaTarn",
            "UID": 108,
            "PlayerIdx": 1,
            "Prompted": true,
            "AdvancementID": 14
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 774553914,
          "Action": {
            "$type": "Game.CoreLogic.InvokeVerticalAdvancementAction, KessaTarn",
            "UID": 109,
            "PlayerIdx": 1,
            "Prompted": false,
            "AdvancementID": 15
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 3428989683,
          "Action": {
            "$type": "Game.CoreLogic.InvokeTempAbilityAction, KessaTarn",
            "UID": 110,
            "PlayerIdx": 1,
            "Prompted": false,
            "AdvancementID": 7,
            "CardID": 7
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 1788458156,
          "Action": {
            "$type": "Game.CoreLogic.InvokeTarnCardAction, KessaTarn",
            "UID": 111,
            "PlayerIdx": 1,
            "Prompted": true,
            "TCardID": 16
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 147926629,
          "Action": {
            "$type": "Game.CoreLogic.EvokeAmuletAction, KessaTarn",
            "UID": 112,
            "PlayerIdx": 1,
            "Prompted": true,
            "AmuletID": 17
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 2802362398,
          "Action": {
            "$type": "Game.CoreLogic.UndoPurchaseAction, KessaTarn",
            "UID": 113,
            "PlayerIdx": 1,
            "Action": {
              "$type": "Game.CoreLogic.PurchaseTarnCardAction, KessaTarn",
              "UID": -1,
              "PlayerIdx": 1,
              "TarnCardID": 18,
              "Transaction": {
                "$type": "Game.CoreLogic.Transaction, KessaTarn",
                "Currency": {
                  "$type": "Game.CoreLogic.Currency, KessaTarn",
                  "Decay": 0,
                  "Growth": 0,
                  "Mana": 0,
                  "TurnVP": 0,
                  "FinalVP": 0,
                  "AnimalSpirit": 0,
                  "ForestSpirit": 0,
                  "SkySpirit": 0,
                  "WildSpirit": 0,
                  "Guardian": 0,
                  "NegativeVP": 0,
                  "CurseToken": 0,
                  "NonWildSpirit": 0,
                  "NetFinalVP": 0,
                  "NetTurnVP": 0
                },
                "IsValid": 1,
                "PCardType": 0
              }
            }
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 1161830871,
          "Action": {
            "$type": "Game.CoreLogic.ReorderFieldAction, KessaTarn",
            "UID": 114,
            "PlayerIdx": 1,
            "NewCardOrder": {
              "$type": "System.Int32[], mscorlib",
              "$values": [
                3,
                1,
                2
              ]
            }
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 3816266640,
          "Action": {
            "$type": "Game.CoreLogic.ReorderDeckAction, KessaTarn",
            "UID": 115,
            "PlayerIdx": 1,
            "NewCardOrder": {
              "$type": "System.Int32[], mscorlib",
              "$values": [
                9,
                8
              ]
            }
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 2175735113,
          "Action": {
            "$type": "Game.CoreLogic.LeaderSelectionAction, KessaTarn",
            "UID": 116,
            "PlayerIdx": 1,
            "LeaderID": 19
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 535203586,
          "Action": {
            "$type": "Game.CoreLogic.AmuletSelectionAction, KessaTarn",
            "UID": 117,
            "PlayerIdx": 1,
            "AmuletID": 20
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.NetNegatedPromptAction, KessaTarn",
            "UID": 118,
            "PlayerIdx": 1
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionDiscardAction, KessaTarn",
            "UID": 119,
            "PlayerIdx": 1,
            "SourcePcardType": 1,
            "SourcePcardID": 5,
            "SourceContextCardID": -595,
            "CardID": 30,
            "OverrideShuffle": true
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionDiscardTarnAction, KessaTarn",
            "UID": 120,
            "PlayerIdx": 1,
            "SourcePcardType": 1,
            "SourcePcardID": 5,
            "SourceContextCardID": -595,
            "TarnCardID": 31
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionResourceModAction, KessaTarn",
            "UID": 121,
            "PlayerIdx": 1,
            "SourcePcardType": 1,
            "SourcePcardID": 5,
            "SourceContextCardID": 44,
            "CardID": 32,
            "ResourceModifier": {
              "$type": "Game.CoreLogic.Currency, KessaTarn",
              "Decay": -1,
              "Growth": 0,
              "Mana": 3,
              "TurnVP": 0,
              "FinalVP": 0,
              "AnimalSpirit": 0,
              "ForestSpirit": 0,
              "SkySpirit": 0,
              "WildSpirit": 0,
              "Guardian": 0,
              "NegativeVP": 0,
              "CurseToken": 2,
              "NonWildSpirit": 0,
              "NetFinalVP": 0,
              "NetTurnVP": 2
            }
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionManaTokenAction, KessaTarn",
            "UID": 122,
            "PlayerIdx": 1,
            "SourcePcardType": 3,
            "SourcePcardID": 5,
            "SourceContextCardID": -595,
            "NewState": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionBurrowWyrmAction, KessaTarn",
            "UID": 123,
            "PlayerIdx": 1,
            "SourcePcardType": 1,
            "SourcePcardID": 5,
            "SourceContextCardID": -595,
            "SetFlag": true,
            "TargetCardID": 33,
            "ShouldDiscard": true
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionRetainAction, KessaTarn",
            "UID": 124,
            "PlayerIdx": 1,
            "SourcePcardType": 1,
            "SourcePcardID": 5,
            "SourceContextCardID": 45,
            "CardID": 34
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionMoveAdvancementAction, KessaTarn",
            "UID": 125,
            "PlayerIdx": 1,
            "SourcePcardType": 1,
            "SourcePcardID": 5,
            "SourceContextCardID": -595,
            "SourceCardID": 35,
            "DestinationCardID": 36,
            "AdvancementID": 37,
            "IndexInDestCard": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionDiscardCommonsAction, KessaTarn",
            "UID": 126,
            "PlayerIdx": 1,
            "SourcePcardType": 1,
            "SourcePcardID": 5,
            "SourceContextCardID": 46,
            "AdvancementIDs": {
              "$type": "System.Int32[], mscorlib",
              "$values": [
                38,
                39
              ]
            }
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionObtainDiscountedAdvancementAction, KessaTarn",
            "UID": 127,
            "PlayerIdx": 1,
            "SourcePcardType": 1,
            "SourcePcardID": 5,
            "SourceContextCardID": 47,
            "AdvancementID": 11,
            "TargetCardID": 21,
            "IndexInCard": 2,
            "Discount": 2,
            "TransactionTypeOverride": 2
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionInjectAbilityAction, KessaTarn",
            "UID": 128,
            "PlayerIdx": 1,
            "SourcePcardType": 2,
            "SourcePcardID": 5,
            "SourceContextCardID": -595,
            "CardID": 41,
            "SourceAdvancementID": 42
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionGainTempCardsAction, KessaTarn",
            "UID": 129,
            "PlayerIdx": 1,
            "SourcePcardType": 1,
            "SourcePcardID": 5,
            "SourceContextCardID": 48,
            "CardIDs": {
              "$type": "System.Int32[], mscorlib",
              "$values": [
                43
              ]
            }
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionDeepriverCrystalAction, KessaTarn",
            "UID": 130,
            "PlayerIdx": 1,
            "SourcePcardType": 1,
            "SourcePcardID": 5,
            "SourceContextCardID": -595,
            "TargetCardID": 49
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionSleeveAdvancementAction, KessaTarn",
            "UID": 131,
            "PlayerIdx": 1,
            "SourcePcardType": 1,
            "SourcePcardID": 5,
            "SourceContextCardID": -595,
            "TargetAdvancementID": 50
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionPutInDeckAction, KessaTarn",
            "UID": 132,
            "PlayerIdx": 1,
            "SourcePcardType": 1,
            "SourcePcardID": 5,
            "SourceContextCardID": 53,
            "CardIDs": {
              "$type": "System.Int32[], mscorlib",
              "$values": [
                51,
                52
              ]
            }
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionRePlayAdvancementAction, KessaTarn",
            "UID": 133,
            "PlayerIdx": 1,
            "SourcePcardType": 1,
            "SourcePcardID": 5,
            "SourceContextCardID": -595,
            "AdvancementID": 54
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionAddToWorkshopAction, KessaTarn",
            "UID": 134,
            "PlayerIdx": 1,
            "SourcePcardType": 1,
            "SourcePcardID": 5,
            "SourceContextCardID": 56,
            "AddedType": 1,
            "PCardID": 55
          }
        },
        {
          "$type": "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn",
          "ResultingHash": 0,
          "Action": {
            "$type": "Game.CoreLogic.DecisionBarkarbWorkshopAction, KessaTarn",
            "UID": 135,
            "PlayerIdx": 1,
            "SourcePcardType": 1,
            "SourcePcardID": 5,
            "SourceContextCardID": 60,
            "AdvancementIDs": {
              "$type": "System.Int32[], mscorlib",
              "$values": [
                57,
                58
              ]
            },
            "TargetCardID": 59,
            "IndexesInCard": {
              "$type": "System.Int32[], mscorlib",
              "$values": [
                0,
                1
              ]
            }
          }
        }
      ]
    },
    "Size": 36
  },
  "BuildVersion": 0,
  "SaveVersion": 26
}
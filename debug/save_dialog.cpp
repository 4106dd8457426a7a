/*
 * Lists the save files of the local folder as rows, remembers the name of the chosen row and acts
 * on that choice. RefreshSaves fills both _files and the rows from one listing; a row's callback
 * writes its shown name into _selectedSave, and LoadGame looks that name up in _files.
 * OpenSavePanel has to come before SaveGame, which without a controller just lists again.
 */
#include "debug/save_dialog.h"

#include <filesystem>

#include "controller/game_controller.h"

namespace kt {

void SaveDialogListItem::Init(std::string filename,
                              std::function<void(const std::string&)> onSelect) {
    _filename = std::move(filename);
    _onSelect = std::move(onSelect);
}

void SaveDialogListItem::OnSaveSelected() const {
    if (_onSelect) _onSelect(_filename);
}

void SaveDialogList::AddNewSaveItem(std::string filename,
                                    std::function<void(const std::string&)> onSelect) {
    SaveDialogListItem item;
    item.Init(std::move(filename), std::move(onSelect));
    _items.insert(_items.begin(), std::move(item));
}

SaveDialog::SaveDialog(const SaveGameUtils& saveGameUtils, GameLoader loadGame)
    : _saveGameUtils(saveGameUtils), _loadGame(std::move(loadGame)) {}

void SaveDialog::OpenSavePanel(GameController* gc) {
    _selectedSave.clear();
    _shown = true;
    _gameController = gc;
    RefreshSaves();
}

std::string SaveDialog::ShownName(const std::string& fileName) {
    static const std::string kJsonText = ".json.txt";
    // The double extension is tested first, because cutting at the last dot alone would leave
    // "slot.json" of "slot.json.txt". Both "slot.json.txt" and "slot.json" are therefore shown as
    // "slot".
    if (fileName.size() >= kJsonText.size() &&
        fileName.compare(fileName.size() - kJsonText.size(), kJsonText.size(), kJsonText) == 0)
        return fileName.substr(0, fileName.find(kJsonText));
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

void SaveDialog::RefreshSaves() {
    _savesList.ClearList();
    // The entries stay beside the rows because a row holds just the shown name, while LoadGame
    // needs the full name and path. The row callbacks capture this, so the dialog must not move
    // while they exist.
    _files = _saveGameUtils.GetAvailableSaves(_saveGameUtils.LocalSavesDataPath());
    for (const SaveFileEntry& file : _files)
        _savesList.AddNewSaveItem(ShownName(file.Name),
                                  [this](const std::string& name) { _selectedSave = name; });
}

void SaveDialog::SaveGame() {
    if (_gameController) _gameController->SaveGame(std::string());
    RefreshSaves();
}

void SaveDialog::LoadGame() {
    if (_selectedSave.empty()) return;
    for (const SaveFileEntry& file : _files) {
        if (file.Name.rfind(_selectedSave, 0) != 0) continue;
        // parent_path drops the last slash, so "/saves/a.json" gives "/saves" and the loader is
        // handed "/saves/".
        const std::string directory =
            std::filesystem::path(file.FullPath).parent_path().string() + "/";
        _loadGame(file.Name, directory);
        HideSavePanel();
        return;
    }
}

std::string SaveDialog::Text() const {
    std::string out = "== saves (" + _saveGameUtils.LocalSavesDataPath() + ") ==\n";
    const auto& items = _savesList.Items();
    if (items.empty()) out += "  (none)\n";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += "  " + std::to_string(i + 1) + ". " + items[i].Filename() + "\n";
    out += "chosen: " + (_selectedSave.empty() ? std::string("(none)") : _selectedSave) + "\n";
    return out;
}

}  // namespace kt

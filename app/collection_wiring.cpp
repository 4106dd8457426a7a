/*
 * Builds the services the collection's screens use and installs them on the host's QML engine. The
 * callbacks hold plain pointers to the application and its front end, so both must outlive the
 * wiring.
 */
#include "app/collection_wiring.h"

#include "app/app_context.h"
#include "app/game_table.h"
#include "collection/text_table.h"
#include "ui/collection/collection_services.h"
#include "ui/host/host.h"

namespace kt {

// Closes the services before taking them off the engine, which may already be gone. The members
// then go in reverse order, so the services are destroyed before the texts their card lookup came
// from.
CollectionWiring::~CollectionWiring() {
    if (!services) return;
    services->Close();
    if (engine) InstallCollectionServices(engine, nullptr);
}

std::unique_ptr<CollectionWiring> WireCollection(AppContext& app) {
    auto wiring = std::make_unique<CollectionWiring>();
    const std::filesystem::path bundles = app.Platform().bundleRoot;
    std::vector<std::filesystem::path> files{bundles / "locale" / "en.json"};
    for (const char* set : {"cards", "starwick", "briarmoor", "skyloom"}) files.push_back(bundles / set / "texts_en.json");
    wiring->texts = std::make_unique<TextTable>(TextTable::Load(files));
    auto s = std::make_unique<CollectionServices>();
    FrontEnd* frontEnd = app.frontEnd.get();
    s->host = &app.Host();
    s->director = app.director.get();
    s->text = [frontEnd](const QString& key) { return frontEnd->Text(key); };
    s->cardText = wiring->texts->Finder();
    s->click = [frontEnd] { frontEnd->Play(KTSFXEvent::Click); };
    // Asks for the table at each call, which may make it; cardsMade below only looks whether one
    // exists.
    s->cards = [frontEnd]() -> const CardViewServices* {
        GameTable* table = frontEnd->table ? frontEnd->table() : nullptr;
        return table ? &table->Cards() : nullptr;
    };
    s->cardsMade = [&app] { return app.gameTable != nullptr; };
    s->readBundle = [bundles](const std::string& name) {
        return std::make_shared<const CardBundle>(CardBundle::Load(bundles / name));
    };
    s->phoneBrowser = app.Platform().platform == RuntimePlatform::IPhonePlayer || app.Platform().platform == RuntimePlatform::Android;
    // The engine gets a bare pointer. Moving the unique_ptr afterwards leaves the object where it
    // is, so the pointer holds while the caller keeps the wiring.
    InstallCollectionServices(&app.Host().engine(), s.get());
    wiring->engine = &app.Host().engine();
    wiring->services = std::move(s);
    return wiring;
}

}  // namespace kt

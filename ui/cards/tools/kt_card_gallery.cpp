// kt-card-gallery: the card views of every kind on one screen, from the real catalogue.
//
//   kt-card-gallery [--size 1920x1080] [--phone] [--page N] [--screenshots <folder>]
//   kt-card-gallery --drag --size WxH --screenshots <folder>   (the scripted drag run, see
//                                                              kt_card_gallery_drag.h)
//
// A field card with three Advancements and a leader (one usable, one with a lent modifier),
// Advancement cards of every kind, Tarn cards of each set, both faces of two amulets and of two
// leaders, result rows and action-log rows. Phone layouts (--phone, or any portrait size) come
// through the "+phone" file selector. With --screenshots the gallery runs a fixed number of
// frames at a fixed step, saves "cards-<W>x<H>[-pN].png" there and quits.

// The rules model first: see ui/cards/views/rules_model.h.
#include "ui/cards/views/rules_model.h"
#include "rules/card_loader.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlFileSelector>
#include <QQuickItem>
#include <QQuickView>
#include <iostream>

#include "ui/cards/views/amulet_views.h"
#include "ui/cards/views/card_texts.h"
#include "ui/cards/views/card_views.h"
#include "ui/cards/views/deck_card.h"
#include "ui/cards/views/result_rows.h"
#include "ui/host/frame_driver.h"
#include "card_picture_kit.h"
#include "kt_card_gallery_drag.h"
#include "kt_card_gallery_zoom.h"
#include "ui/kit/zoom/card_zoom.h"
#include "ui/kit/kit.h"
#include "ui/kit/tools/gallery_setup.h"
#include "foundation/player_prefs.h"
#include "foundation/storage.h"

namespace kt {

// What the gallery's QML reads, under the context name "gallery". The properties are CONSTANT and
// have no change signal, so main fills the lists before it loads the QML; an entry added later
// would not show up by itself.
class CardGallery : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* fieldCard MEMBER fieldCard CONSTANT)
    Q_PROPERTY(QList<QObject*> advancements MEMBER advancements CONSTANT)
    Q_PROPERTY(QList<QObject*> tarns MEMBER tarns CONSTANT)
    Q_PROPERTY(QList<QObject*> leaders MEMBER leaders CONSTANT)
    Q_PROPERTY(QList<QObject*> amulets MEMBER amulets CONSTANT)
    Q_PROPERTY(QList<QObject*> results MEMBER results CONSTANT)
    Q_PROPERTY(QList<QObject*> logRows MEMBER logRows CONSTANT)
public:
    QObject* fieldCard = nullptr;
    QList<QObject*> advancements, tarns, leaders, amulets, results, logRows;
};

namespace {

// Stands in for a real log with a movable end. Choosing the row that is already the end pushes the
// end past the rows: from 4, choosing 4 gives 1048576, and choosing 2 after that gives 2.
struct Loader : IActionLogEnd {
    int end = 4;
    int ActionLogEndIdx() const override { return end; }
    void SetActionLogEnd(int idx) override { end = idx == end ? 1 << 20 : idx; }
};

// Makes a four-player game with empty markets, enough for the views to read players and card
// indices from. The cards shown are added to those indices afterwards by main.
std::unique_ptr<GameState> NewGallery() {
    PlayerConfigs pcs;
    const char* names[] = {"Ysolde of the Fen", "Brannoch", "Meriel Starwatcher", "Tamsin"};
    for (int i = 0; i < 4; ++i)
        pcs.push_back(std::make_shared<GamePlayerConfig>(i, ePlayerType::Human, names[i], AIDifficulty::Easy, false));
    auto config = std::make_shared<GameConfig>(pcs, eGameType::Local, 1, eVPScalar::Standard, 1, Expansions::None,
                                               Expansions::None, Expansions::None, nullptr);
    AnvilRandom rand(1);
    Commons commons({}, {}, {}, {}, rand);
    TarnCommons tarnCommons({}, {}, rand);
    auto gs = std::make_unique<GameState>(rand, config, std::vector<Player>(4), std::move(commons), std::move(tarnCommons),
                                          CardIndices{}, std::vector<LeaderRef>{}, std::vector<AmuletRef>{});
    // The players start out default-constructed, so each gets its config here; the drag scene
    // later reads player 0's clan from it.
    for (std::size_t i = 0; i < 4; ++i) gs->Players[i].Config = pcs[i];
    return gs;
}

}  // namespace
}  // namespace kt

int main(int argc, char** argv) {
    using namespace kt;
    // Qt reads this variable when it sets up the scene graph, so it has to be set before any
    // window exists. The basic loop renders on the GUI thread.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    const QSize size = ReadGalleryCommandLine(
        app, args,
        {{"phone", "Phone layouts."},
         {"page", "Scroll to this page of the gallery.", "page", "0"},
         {"screenshots", "Save a screenshot into this folder and quit.", "folder"},
         {"slot-zoom", "Zoom the field card's first slot, as a rest or tap on it does."},
         {"zoom", "Show a market row with a zoomed copy of one card: advancement or tarn.", "kind"},
         {"drag", "Drag a market card onto a field card with the pointer, saving pictures into --screenshots."}});
    // An empty size means there is nothing to show; exit code 2 is also what the bad option
    // combinations below return.
    if (size.isEmpty()) return 2;
    // A portrait size turns the phone layouts on without the switch: 1080x1920 does, 1920x1080
    // does not.
    const bool phone = args.isSet("phone") || size.height() > size.width();
    const std::filesystem::path source = KT_SOURCE_DIR;
    // Held by pointer so that construction can sit inside the try while the kit itself lives until
    // main ends, longer than the view declared further down.
    std::unique_ptr<CardPictureKit> kitOwner;
    try {
        kitOwner = std::make_unique<CardPictureKit>(source, app);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    CardPictureKit& kit = *kitOwner;
    const std::vector<CardBundle>& bundles = kit.bundles;
    Theme& theme = kit.theme;
    FrameDriver& driver = kit.driver;
    CardViewServices& services = kit.services;

    // The game shown: real designs of the four sets.
    auto gs = NewGallery();
    const auto& base = bundles[0];
    // Takes the first design in the bundle that satisfies pick and adds a new Advancement made
    // from it, so two calls with the same arguments give two separate Advancements of one design.
    // When no design matches, the bundle's first one is used and the active argument is not
    // applied.
    auto adv = [&](const CardBundle& b, auto pick, eSlot slot, bool active = true) -> AdvancementRef {
        for (const auto& d : b.AdvancementDesigns())
            if (pick(*d)) {
                Advancement& a = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*d, slot);
                a.Active = active;
                return AdvancementRef(a);
            }
        return AdvancementRef(gs->GetAdvancementIndex().CreateAndAddSingleFromData(*b.AdvancementDesigns().front(), slot));
    };
    // Eclipsable designs are left out here because they have an entry of their own among the kinds
    // below.
    auto level = [](int l) { return [l](const AdvancementData& d) { return d.Level == l && !d.Eclipsable(); }; };
    // Leader designs lie in twos, the two faces of one leader side by side: pair 0 reads entries 0
    // and 1, pair 1 reads entries 2 and 3.
    auto leader = [&](const CardBundle& b, std::size_t pair, bool upgraded) -> AdvancementRef {
        const auto& ls = b.LeaderDesigns();
        Advancement& l = gs->GetAdvancementIndex().CreateAndAddLeaderFromData(*ls[2 * pair], *ls[2 * pair + 1]);
        l.Active = true;
        // Active is set again after the upgrade, so the leader ends up active whatever SetUpgraded
        // does to the flag.
        if (upgraded) l.SetUpgraded(true), l.Active = true;
        return AdvancementRef(l);
    };

    Card& field = gs->GetCardIndex().Add(Card::Create(0, 0));
    // The middle Advancement is added inactive and the other two active, so one field card shows
    // both states.
    for (const AdvancementRef& r : {adv(base, level(1), eSlot::Upper), adv(base, level(2), eSlot::Middle, false),
                                    adv(base, level(3), eSlot::Lower), leader(bundles[2], 0, false)})
        field.AddAdvancement(r, gs->GetAdvancementIndex());
    gs->Players[0].Field.push_back(CardRef(field));
    auto* fieldCard = new DeckCardUI(services, &app);
    fieldCard->Init(CardRef(field), 0, *gs);
    fieldCard->HighlightUsableAdvancements(gs->Players[0], *gs);
    fieldCard->InitTemporaryResourceModifier(Currency{}.With(&Currency::Guardian, 1), false);

    CardGallery gallery;
    gallery.fieldCard = fieldCard;
    // Advancement kinds: a starting card's, one of each market level, an eclipsable one, a leader.
    std::vector<std::pair<AdvancementRef, bool>> kinds = {
        {adv(base, level(0), eSlot::Upper), false},
        {adv(base, level(1), eSlot::Upper), false},
        {adv(bundles[1], level(2), eSlot::Middle), false},
        {adv(bundles[3], level(3), eSlot::Lower), false},
        {adv(base, [](const AdvancementData& d) { return d.Eclipsable(); }, eSlot::Middle), false},
        {leader(bundles[3], 0, false), true},
    };
    for (const auto& [ref, isLeader] : kinds) {
        auto* v = new AdvancementCardUI(services, isLeader, &app);
        v->Init(ref, *gs, gs->Players[1]);
        gallery.advancements.push_back(v);
    }
    for (std::size_t s = 0; s < bundles.size(); ++s) {
        const auto& ts = bundles[s].TarnCardDesigns();
        if (ts.empty()) continue;
        // Sets at even positions show their first Tarn design and those at odd positions their
        // last: 0 and 2 the first, 1 and 3 the last. A set without Tarn cards is skipped, so the
        // list can be shorter than the bundles.
        const auto& d = ts[s % 2 == 0 ? 0 : ts.size() - 1];
        TarnCard& t = gs->GetTarnCardIndex().Add(TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), d.get()));
        auto* v = new TarnCardUI(services, &app);
        v->Init(TarnCardRef(t), *gs, static_cast<int>(s));
        gallery.tarns.push_back(v);
    }
    // Uses the second leader of each set, as the first ones already appear on the field card and
    // among the kinds. Two leaders in two states give four views, each over its own Advancement.
    for (const auto& [b, pair] : {std::pair{&bundles[2], std::size_t{1}}, std::pair{&bundles[3], std::size_t{1}}})
        for (bool upgraded : {false, true}) {
            auto* v = new AdvancementCardUI(services, true, &app);
            v->Init(leader(*b, pair, upgraded), *gs, gs->Players[2]);
            gallery.leaders.push_back(v);
        }
    std::vector<Amulet> amuletObjects;
    // The vector is filled before any view is given a reference into it, and with room reserved
    // for two its elements do not move.
    amuletObjects.reserve(2);
    const auto& amuletDesigns = bundles[3].AmuletDesigns().empty() ? bundles[0].AmuletDesigns() : bundles[3].AmuletDesigns();
    for (std::size_t i = 0; i < 2 && i < amuletDesigns.size(); ++i) amuletObjects.push_back(Amulet::Create(static_cast<int32_t>(i), amuletDesigns[i].get()));
    for (const auto& a : amuletObjects)
        for (bool active : {true, false}) {
            auto* v = new AmuletUI(services, &app);
            v->InitAsState(a, active);
            gallery.amulets.push_back(v);
        }
    const int vp[] = {41, 37, 37, 22};
    // Zero-based places with a tie: 41 points gives place 0, both 37s share place 1, and 22 takes
    // place 2, not 3. The number passed to each row below still runs from 1 to 4.
    const int position[] = {0, 1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        gs->Players[static_cast<std::size_t>(i)].VPTokens = vp[i];
        auto* row = new ResultEntry(services, static_cast<uint32_t>(i + 1), &app);
        PlayerResult r;
        r.PositionIdx = position[i];
        r.PlayerIdx = i;
        r.Player = &gs->Players[static_cast<std::size_t>(i)];
        row->Init(r, *gs);
        gallery.results.push_back(row);
    }
    // The rows receive a pointer to this object and the application as parent. Being static, it
    // outlives them both.
    static Loader loader;
    const std::pair<int, const char*> log[] = {{-1, "Game set up: 4 seats, base set with Briarmoor and Skyloom"},
                                               {0, "Ysolde of the Fen plays a card to the field"},
                                               {1, "Brannoch buys an Advancement for 3 mana"},
                                               {2, "Meriel Starwatcher evokes her amulet"},
                                               {3, "Tamsin passes the harvest"},
                                               {-1, "Round 2 begins"}};
    for (int i = 0; i < 6; ++i) {
        auto* row = new ActionLogEntryUI(services, &app);
        // Lines that belong to no player carry -1; the last argument is clamped to 0 for them.
        row->Init(log[i].first, QString::fromLatin1(log[i].second), i, &loader, std::max(0, log[i].first));
        gallery.logRows.push_back(row);
    }

    QQuickView view;
    auto* selector = new QQmlFileSelector(view.engine(), &view);
    // File selectors act while QML is being loaded, so this must come before setSource; files
    // under "+phone" then replace their plain namesakes.
    if (phone) selector->setExtraSelectors({QStringLiteral("phone")});
    InstallKit(*view.engine(), kit.Kit());
    // Context properties are set before the source is loaded, so bindings find them on their first
    // evaluation.
    view.rootContext()->setContextProperty("gallery", &gallery);
    const QString zoom = args.value("zoom");
    if (!zoom.isEmpty() && zoom != "advancement" && zoom != "tarn") {
        std::cerr << "bad --zoom: advancement or tarn\n";
        return 2;
    }
    if (!zoom.isEmpty()) {
        std::vector<AdvancementRef> row;
        // Skips the starting card at 0 and stops at four, which leaves out the leader at 5.
        for (std::size_t i = 1; i < kinds.size() && row.size() < 4; ++i) row.push_back(kinds[i].first);
        std::vector<TarnCardRef> tarnRow;
        for (QObject* o : gallery.tarns)
            if (auto* t = qobject_cast<TarnCardUI*>(o); t && t->TarnCardRef) tarnRow.push_back(*t->TarnCardRef);
        view.rootContext()->setContextProperty(
            "zoomScene", MakeZoomScene(zoom == "tarn", services, *gs, row, tarnRow, size, &app));
    }
    const bool drag = args.isSet("drag");
    DragScene* dragScene = nullptr;
    if (drag) {
        // The drag script saves pictures as it goes, so it cannot run without a folder.
        if (args.value("screenshots").isEmpty()) {
            std::cerr << "--drag needs --screenshots\n";
            return 2;
        }
        std::vector<AdvancementRef> row;
        for (std::size_t i = 1; i < kinds.size() && row.size() < 4; ++i) row.push_back(kinds[i].first);
        // The gallery's field card between two plainer ones.
        QList<QObject*> fieldCards;
        // The first field card gets an Advancement in its upper slot alone. The script drops the
        // row's second card, kinds entry 2 for the middle slot, onto that card, so changing this
        // order or the slots can leave the drop without a free place.
        for (eSlot slot : {eSlot::Upper, eSlot::Middle, eSlot::Lower}) {
            if (slot == eSlot::Middle) {
                fieldCards.push_back(fieldCard);
                continue;
            }
            Card& c = gs->GetCardIndex().Add(Card::Create(gs->GetCardIndex().GetNextId(), 0));
            c.AddAdvancement(adv(base, level(1), slot), gs->GetAdvancementIndex());
            auto* v = new DeckCardUI(services, &app);
            v->Init(CardRef(c), 0, *gs);
            fieldCards.push_back(v);
        }
        // value(0) gives null on an empty list and the cast passes null on, so a gallery without
        // Tarn views ends up in the error below.
        auto* tarnView = qobject_cast<TarnCardUI*>(gallery.tarns.value(0));
        if (!tarnView || !tarnView->TarnCardRef) {
            std::cerr << "the drag run needs a Tarn card\n";
            return 1;
        }
        dragScene = MakeDragScene(services, *gs, row, fieldCards, *tarnView->TarnCardRef, size, &app);
        view.rootContext()->setContextProperty("dragScene", dragScene);
    }
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(size);
    view.setColor(theme.background);
    // The drag scene wins when --drag and --zoom are both given.
    view.setSource(QUrl(drag            ? "qrc:/kt/card-gallery/DragGallery.qml"
                        : zoom.isEmpty() ? "qrc:/kt/card-gallery/CardGallery.qml"
                                         : "qrc:/kt/card-gallery/ZoomGallery.qml"));
    // A qrc source loads synchronously, so the status is already final here and QML errors can be
    // printed before the window is shown.
    if (view.status() != QQuickView::Ready) {
        for (const auto& e : view.errors()) std::cerr << e.toString().toStdString() << "\n";
        return 1;
    }
    // The root object exists only after loading. A page that is not a number becomes 0, the first
    // page.
    view.rootObject()->setProperty("page", args.value("page").toInt());
    const bool slotZoom = args.isSet("slot-zoom");
    if (slotZoom) {
        // If the property is missing, the variant converts to null and the zoom step is passed
        // over.
        auto* zoomer = qobject_cast<CardZoom*>(view.rootContext()->contextProperty("cardZoom").value<QObject*>());
        const Advancement* first = fieldCard->Slots().empty() ? nullptr : fieldCard->Slots().front().second->Advancement();
        if (zoomer && first) zoomer->toggle(QString::fromStdString(first->Data().ObjectName));
    }

    const QString shots = args.value("screenshots");
    int frame = 0;
    // With a fixed step the pictures do not depend on the machine's speed: 40 frames are always
    // about 0.67 seconds of animation.
    if (!shots.isEmpty()) driver.SetFixedDelta(1.0 / 60);
    QObject::connect(&driver, &FrameDriver::frameFinished, [&](qint64) {
        // The counter goes up on each frame, and the save happens once, at frame 40, when the
        // views have had time to settle. A drag run returns here because its script saves pictures
        // and ends the application itself.
        if (++frame != 40 || shots.isEmpty() || drag) return;
        QDir().mkpath(shots);
        const int page = args.value("page").toInt();
        // Pages count from 0 on the command line and from 1 in the file name: page 1 at 1920x1080
        // gives cards-1920x1080-p2.png, while page 0 adds no suffix. The zoom names below replace
        // this one, slot-zoom last.
        QString file = QStringLiteral("%1/cards-%2x%3%4.png").arg(shots).arg(size.width()).arg(size.height())
                                 .arg(page > 0 ? QStringLiteral("-p%1").arg(page + 1) : QString());
        if (!zoom.isEmpty()) file = QStringLiteral("%1/zoom-%2-%3x%4.png").arg(shots, zoom).arg(size.width()).arg(size.height());
        if (slotZoom) file = QStringLiteral("%1/slot-zoom-%2x%3.png").arg(shots).arg(size.width()).arg(size.height());
        const QImage image = view.grabWindow();
        if (!image.save(file)) {
            std::cerr << "cannot save " << file.toStdString() << "\n";
            app.exit(1);
            return;
        }
        std::cout << "saved " << file.toStdString() << "\n";
        // The code given to exit is what exec returns, and so the exit code of the program.
        app.exit(0);
    });
    driver.Attach(&view);
    view.show();
    // Must come before exec, since the script only hooks itself onto the driver's frames and plays
    // once the event loop runs.
    if (dragScene) RunDragScript(view, driver, *dragScene, *gs, shots);
    const int rc = app.exec();
    // The driver belongs to the kit and outlives the view, so it is detached while the view still
    // exists.
    driver.Attach(nullptr);
    // An empty source destroys the QML tree while the objects its bindings read are still alive.
    // The grab after it renders once more without those items, and its picture is dropped.
    view.setSource(QUrl());
    view.grabWindow();
    return rc;
}

#include "kt_card_gallery.moc"

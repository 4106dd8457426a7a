#include <gtest/gtest.h>

#include <QPainter>

#include <QBuffer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <boost/asio.hpp>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "foundation/testing/patience.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/framework/friends/avatar_fetcher.h"
#include "ui/framework/friends/friend_list.h"
#include "ui/framework/friends/testing/fake_friends_service.h"

namespace kt::testing {
namespace {

QImage Picture(int w, int h, QColor c = Qt::red) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

QByteArray Png(int w, int h) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Picture(w, h).save(&buffer, "PNG");
    return bytes;
}

// Answers each fetch only when the test says so.
struct FakeAvatars : IAvatarFetcher {
    uint64_t next = 1;
    std::map<uint64_t, std::pair<QString, Callback>> pending;
    std::vector<uint64_t> cancelled;
    uint64_t Fetch(const QString& url, Callback cb) override {
        pending[next] = {url, std::move(cb)};
        return next++;
    }
    void Cancel(uint64_t ticket) override { cancelled.push_back(ticket); }
    // Answers the latest fetch of `url` (even one cancelled meanwhile: a late answer).
    void Answer(const QString& url, QImage image) {
        for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
            if (it->second.first == url) {
                auto cb = it->second.second;
                cb(image, image.isNull() ? QStringLiteral("failed") : QString());
                return;
            }
        }
    }
};

struct FakeStore : IStoreAvatars {
    std::vector<uint64_t> asked;
    QImage AvatarOf(uint64_t id) override {
        asked.push_back(id);
        return Picture(8, 8, Qt::blue);
    }
};

// The screen over the list: records the messages that bubble up to it.
struct Screen : QQuickItem, IGameMessageHandler {
    std::vector<std::optional<FriendEntry>> selected;
    QStringList loading;
    bool HandleMessage(const IGameMessage& m) override {
        if (auto* s = dynamic_cast<const FriendCellSelected*>(&m)) selected.push_back(s->Selected);
        else if (dynamic_cast<const StartLoading*>(&m)) loading << "start";
        else if (dynamic_cast<const StopLoading*>(&m)) loading << "stop";
        else return false;
        return true;
    }
};

FriendEntry Friend(int id, const char* name, bool online, const char* avatar = "") {
    FriendEntry f;
    f.Id = id;
    f.uId = 1000 + id;
    f.Name = name;
    f.Online = online;
    f.Avatar = avatar;
    return f;
}

class FriendListTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFriendListTypes();
        screen.setParentItem(host->container());
        QQmlComponent component(&host->engine(), QUrl("qrc:/kt/friends/FriendList.qml"));
        list = qobject_cast<InvitableFriendsList*>(component.create());
        ASSERT_TRUE(list) << component.errorString().toStdString();
        list->setParentItem(&screen);
        list->SetHost(&host.host(), {&host->tweens(), &avatars, &store});
        service.next = {Friend(1, "Rowan", true, "https://avatars.example/rowan.png"), Friend(2, "Ash", false),
                        Friend(3, "Wren", true, "https://avatars.example/wren.png")};
    }
    void TearDown() override { delete list; }
    void Refresh() {
        list->SetFriendsService(&service);
        host.Steps(20);
    }
    void Tick(InvitableFriendCell* cell, bool on) { cell->Toggle()->setProperty("checked", on); }

    UiTestHost host;
    Screen screen;
    InvitableFriendsList* list = nullptr;
    FakeFriendsService service;
    FakeAvatars avatars;
    FakeStore store;
};

TEST_F(FriendListTest, CellsShowFriendsAndReportEachTickOnce) {
    Refresh();
    EXPECT_EQ(screen.loading, (QStringList{"start", "stop"}));
    auto cells = list->Cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->FriendName(), "Rowan");
    EXPECT_EQ(cells[0]->EnabledItems()->opacity(), 1.0);
    // An offline friend without an address: the store's avatar, greyed.
    EXPECT_EQ(store.asked, (std::vector<uint64_t>{1002}));
    EXPECT_TRUE(cells[1]->Avatar()->HasImage());
    EXPECT_EQ(cells[1]->Avatar()->Tint(), QColor::fromRgbF(0.5, 0.5, 0.5, 1));
    EXPECT_EQ(cells[0]->Avatar()->Tint(), QColor(Qt::white));
    EXPECT_TRUE(cells[0]->Downloading());
    avatars.Answer("https://avatars.example/rowan.png", Picture(32, 32));
    EXPECT_TRUE(cells[0]->Avatar()->HasImage());
    EXPECT_FALSE(cells[0]->Downloading());

    Tick(cells[2], true);
    ASSERT_EQ(screen.selected.size(), 1u);
    EXPECT_EQ(screen.selected[0]->Name, "Wren");
    Tick(cells[2], false);
    ASSERT_EQ(screen.selected.size(), 2u);
    EXPECT_EQ(screen.selected[1]->Name, "Wren");

    // The same friends again: contents kept, every ticked cell unticked (and reported once).
    Tick(cells[0], true);
    screen.selected.clear();
    Refresh();
    EXPECT_EQ(list->Cells(), cells);
    EXPECT_FALSE(cells[0]->Toggle()->property("checked").toBool());
    ASSERT_EQ(screen.selected.size(), 1u);
    EXPECT_EQ(screen.selected[0]->Name, "Rowan");
    EXPECT_TRUE(cells[0]->Avatar()->HasImage());
    EXPECT_EQ(service.fetches, 2);
}

TEST_F(FriendListTest, ARefreshClearsStaleCellsAndLateAvatars) {
    Refresh();
    auto cells = list->Cells();
    ASSERT_EQ(cells.size(), 3u);
    // Wren's picture is still on its way when the list changes: cell 2 now shows Kit, offline.
    service.next = {Friend(1, "Rowan", true, "https://avatars.example/rowan.png"), Friend(5, "Moss", true),
                    Friend(4, "Kit", false, "https://avatars.example/kit.png")};
    Refresh();
    EXPECT_EQ(cells[2]->FriendName(), "Kit");
    EXPECT_FALSE(cells[2]->Avatar()->HasImage());
    EXPECT_EQ(cells[2]->Avatar()->Tint(), QColor::fromRgbF(0.5, 0.5, 0.5, 1));
    EXPECT_FALSE(avatars.cancelled.empty());
    avatars.Answer("https://avatars.example/wren.png", Picture(16, 16));  // too late
    EXPECT_FALSE(cells[2]->Avatar()->HasImage());
    avatars.Answer("https://avatars.example/kit.png", Picture(16, 16));
    EXPECT_TRUE(cells[2]->Avatar()->HasImage());
    // Moss is online: no grey left over from Ash, who sat in that cell before.
    EXPECT_EQ(cells[1]->Avatar()->Tint(), QColor(Qt::white));

    // Fewer friends: the cells past them are emptied and hidden.
    service.next = {Friend(1, "Rowan", true)};
    Refresh();
    ASSERT_EQ(list->Cells().size(), 1u);
    EXPECT_FALSE(cells[2]->PlayerData().has_value());
    EXPECT_FALSE(cells[2]->isVisible());

    // A failed request leaves the cells as they were and still ends the loading.
    screen.loading.clear();
    service.fail = true;
    service.next = {};
    Refresh();
    EXPECT_EQ(list->Cells().size(), 1u);
    EXPECT_EQ(screen.loading, (QStringList{"start", "stop"}));
}

// A local web server: answers every request after `delay` with `body`, with or without a
// declared length; counts the connections.
class LocalServer {
public:
    QByteArray body;
    bool declareLength = true;
    std::chrono::milliseconds delay{0};
    std::atomic<int> connections{0};

    LocalServer() : _acceptor(_io, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        Accept();
        _thread = std::thread([this] { _io.run(); });
    }
    ~LocalServer() {
        _io.stop();
        _thread.join();
    }
    QString Url(const char* scheme = "http") const {
        return QStringLiteral("%1://127.0.0.1:%2/avatar.png").arg(scheme).arg(_acceptor.local_endpoint().port());
    }

private:
    void Accept() {
        _acceptor.async_accept([this](boost::system::error_code ec, boost::asio::ip::tcp::socket socket) {
            if (ec) return;
            ++connections;
            auto s = std::make_shared<boost::asio::ip::tcp::socket>(std::move(socket));
            auto buf = std::make_shared<boost::asio::streambuf>();
            boost::asio::async_read_until(*s, *buf, "\r\n\r\n", [this, s, buf](boost::system::error_code e, std::size_t) {
                if (e) return;
                auto timer = std::make_shared<boost::asio::steady_timer>(_io, delay);
                timer->async_wait([this, s, timer](boost::system::error_code) {
                    std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
                    if (declareLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
                    auto out = std::make_shared<std::string>(head + "\r\n" + body.toStdString());
                    boost::asio::async_write(*s, boost::asio::buffer(*out), [s, out](boost::system::error_code, std::size_t) {
                        boost::system::error_code ignored;
                        s->shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
                    });
                });
            });
            Accept();
        });
    }
    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
    std::thread _thread;
};

// Polls until the fetch answers (or the tests' patience runs out).
std::pair<QImage, QString> FetchNow(CurlAvatarFetcher& fetcher, const QString& url) {
    bool done = false;
    std::pair<QImage, QString> out;
    fetcher.Fetch(url, [&](QImage image, const QString& error) {
        out = {image, error};
        done = true;
    });
    test::PatientlyUntil([&] { return done; }, [&] { fetcher.Poll(); });
    return out;
}

TEST(AvatarViewTest, ThePictureStaysInsideItsCircle) {
    testing::EnsureApplication();
    AvatarView view;
    view.setSize({80, 80});
    QImage photo(40, 40, QImage::Format_ARGB32);
    photo.fill(Qt::red);
    view.SetImage(photo);
    QImage out(80, 80, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    view.paint(&p);
    p.end();
    EXPECT_EQ(qAlpha(out.pixel(40, 40)), 255);
    for (QPoint corner : {QPoint(2, 2), QPoint(77, 2), QPoint(2, 77), QPoint(77, 77)}) {
        EXPECT_EQ(qAlpha(out.pixel(corner)), 0) << corner.x() << "," << corner.y();
    }
}

TEST(AvatarFetcherTest, OnlySecureAddressesAreFetched) {
    LocalServer server;
    server.body = Png(8, 8);
    CurlAvatarFetcher fetcher;
    for (const QString& url : {server.Url("http"), QStringLiteral("file:///etc/passwd"), QStringLiteral("ftp://a.example/x.png"),
                               QStringLiteral("https://user:secret@a.example/x.png"), QStringLiteral("not a url"),
                               QStringLiteral("")}) {
        SCOPED_TRACE(url.toStdString());
        const auto [image, error] = FetchNow(fetcher, url);
        EXPECT_TRUE(image.isNull());
        EXPECT_EQ(error, "not a secure web address");
    }
    EXPECT_EQ(server.connections, 0);
    EXPECT_TRUE(IsFetchableAvatarUrl("https://avatars.example/a.png"));
    EXPECT_TRUE(IsFetchableAvatarUrl("HTTPS://avatars.example/a.png"));
}

TEST(AvatarFetcherTest, SizeAndTimeLimitsHold) {
    EnsureApplication();
    LocalServer server;
    CurlAvatarFetcher::Options options;
    options.protocols = "http";  // the local server speaks plain http; the limits are the same
    options.maxBytes = 4096;
    options.maxPixels = 64;
    options.totalTimeoutMs = 300;
    CurlAvatarFetcher fetcher(options);
    struct Case {
        const char* name;
        QByteArray body;
        bool declareLength;
        int delayMs;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {"a small picture", Png(16, 16), true, 0, true, ""},
        {"too many bytes, declared", QByteArray(8192, 'x'), true, 0, false, "the picture is too large"},
        {"too many bytes, undeclared", QByteArray(8192, 'x'), false, 0, false, "the picture is too large"},
        {"too many pixels", Png(65, 10), true, 0, false, "the picture is too large"},
        {"not a picture", QByteArray("hello"), true, 0, false, "not a picture"},
        {"too slow", Png(16, 16), true, 1500, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.body = c.body;
        server.declareLength = c.declareLength;
        server.delay = std::chrono::milliseconds(c.delayMs);
        const auto [image, error] = FetchNow(fetcher, server.Url());
        EXPECT_EQ(!image.isNull(), c.ok) << error.toStdString();
        if (c.error) EXPECT_EQ(error, c.error);
        else EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(fetcher.InFlight(), 0u);
}

}  // namespace
}  // namespace kt::testing

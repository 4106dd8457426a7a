#pragma once
// What every picture gallery starts with: its command line with the window size, and the theme
// and the kit's pictures over preferences that are never saved.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QList>
#include <QSize>
#include <QStringList>
#include <iostream>
#include <utility>

#include "foundation/player_prefs.h"
#include "foundation/storage.h"
#include "ui/kit/kit.h"

namespace kt {

// Adds --help, --size WxH (1920x1080 unless given) and the gallery's own options, reads the
// command line and answers the window size: empty (told on stderr) when --size is not WxH.
inline QSize ReadGalleryCommandLine(QGuiApplication& app, QCommandLineParser& args,
                                    const QList<QCommandLineOption>& own) {
    args.addHelpOption();
    args.addOption({"size", "Window size, WxH.", "size", "1920x1080"});
    args.addOptions(own);
    args.process(app);
    const QStringList wh = args.value("size").split('x');
    const QSize size(wh.value(0).toInt(), wh.value(1).toInt());
    if (size.isEmpty()) std::cerr << "bad --size\n";
    return size;
}

// The theme, applied to the application before the pictures of `designs` are made, and the
// particles' settings.
struct GalleryKit {
    GalleryKit(QGuiApplication& app, CardDesignCatalogue designs)
        : images((theme.Apply(app), std::move(designs))) {}
    GalleryKit(const GalleryKit&) = delete;
    GalleryKit& operator=(const GalleryKit&) = delete;

    NullStorage storage;
    LocalStoragePlayerPrefs prefs{&storage};
    Theme theme;
    KitImages images;
    ParticleSettings particles{prefs};

    KitServices Kit() { return {&images, &theme, &particles}; }
};

}  // namespace kt

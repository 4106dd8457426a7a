#pragma once
// The presentation kit on one QML engine: the image provider "kt", the theme ("theme"), the
// particle switch ("particleSettings"), the card zoom ("cardZoom"), and the QML types of the kit
// (import "KessaTarn.Kit"):
// CurvedLabel, KeyframeRig, and the particle effects KtBurst, KtSparkles and KtTrail. With an
// audio service ("kitAudio"), the keyframe rigs' "soundEvent" keys play their sound groups.

#include <QQmlEngine>

#include "ui/kit/art/kit_image_provider.h"
#include "ui/kit/particles/particle_settings.h"
#include "ui/kit/theme/theme.h"
#include "foundation/audio_service.h"

namespace kt {

struct KitServices {
    KitImages* images;
    Theme* theme;
    ParticleSettings* particles;
    IAudioService* audio = nullptr;  // none: animation sounds are only signalled
};

// Registers the kit's QML types once per process (QML's registry is process-wide).
void RegisterKitTypes();
// Installs the services on one engine; they must outlive it.
void InstallKit(QQmlEngine& engine, const KitServices& services);

}  // namespace kt

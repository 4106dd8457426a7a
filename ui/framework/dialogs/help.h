#pragma once
// The help scene: frequently asked questions in three panels that slide sideways like a
// carousel — the sections, the questions of the chosen section, and one question with its
// answer, an optional picture and a "was this helpful?" prompt.
//
// The list items and back buttons send bubbling messages (SelectSection, SelectFAQ,
// NavigateBack) up their item tree; the carousel, an ancestor of every panel, handles them. The
// content is built in code from localisation keys, so every text lives in the locale bundle.

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/framework/dialogs/dialog_root.h"
#include "ui/framework/layout/pooled_list.h"
#include "ui/framework/widgets.h"

namespace kt {

class TweenRunner;

struct FAQData {
    QString title;
    QString content;
    QString image;  // part of a picture's name; empty for none
};
struct FAQSectionData {
    QString name;
    std::vector<FAQData> faqs;
};
struct FAQAllData {
    std::vector<FAQSectionData> sections;
};

// The game's questions and answers: keys "faq_<section>_name", "faq_<section>_<n>_title",
// "faq_<section>_<n>_content", "faq_<section>_<n>_image" (optional), looked up with `text`.
FAQAllData BuildFAQContent(const std::function<QString(const QString&)>& text,
                           const std::function<bool(const QString&)>& exists);

struct SelectSection : IGameMessage {
    explicit SelectSection(int index) : Index(index) {}
    int Index;
};
struct SelectFAQ : IGameMessage {
    explicit SelectFAQ(int index) : Index(index) {}
    int Index;
};
struct NavigateBack : IGameMessage {
    static const NavigateBack staticInstance;
};

// A named picture set: the first picture whose name contains the text, case-insensitive.
struct SpriteList {
    QStringList names;
    std::function<QString(const QString&)> url;  // the source of a picture by its name
    std::optional<QString> GetSprite(const QString& part) const;
};

class CarouselPanel : public QQuickItem {
    Q_OBJECT
public:
    static constexpr double kTweenSeconds = 0.35;
    using QQuickItem::QQuickItem;
    void Init(double width, TweenRunner* tweens) { _width = width, _tweens = tweens; }
    // At `idx` panel widths from the middle; animated (always 0.35 s) unless `tweenTime` is 0.
    void SetPositionIdx(int idx, double tweenTime);
    void SetVisible(bool visible) { setVisible(visible); }
    double TargetX() const { return _targetX; }

protected:
    double _width = 0;
    double _targetX = 0;
    TweenRunner* _tweens = nullptr;
    std::shared_ptr<class ValueTween> _move;
};

// A list item of the carousel: the text it shows and its position in the list.
class FAQListItemBase : public QQuickItem, public IShowable, public IIndexable {
    Q_OBJECT
    Q_PROPERTY(QString text READ Text NOTIFY textChanged)
public:
    using QQuickItem::QQuickItem;
    void Show() override { setVisible(true); }
    void Hide() override { setVisible(false); }
    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    QString Text() const { return _text; }
    Q_INVOKABLE virtual void OnPointerClick() = 0;

signals:
    void textChanged();

protected:
    void SetText(const QString& text) {
        _text = text;
        emit textChanged();
    }
    int _index = -1;
    QString _text;
};

class FAQSectionListItem : public FAQListItemBase, public ISetData<FAQSectionData> {
    Q_OBJECT
public:
    using FAQListItemBase::FAQListItemBase;
    void SetData(const FAQSectionData& d) override { SetText(d.name); }
    void OnPointerClick() override { GameMessage::SendMsgUp(this, SelectSection(_index)); }
};

class FAQListItem : public FAQListItemBase, public ISetData<FAQData> {
    Q_OBJECT
public:
    using FAQListItemBase::FAQListItemBase;
    void SetData(const FAQData& d) override { SetText(d.title); }
    void OnPointerClick() override { GameMessage::SendMsgUp(this, SelectFAQ(_index)); }
};

class FAQBackNav : public QQuickItem {
    Q_OBJECT
public:
    using QQuickItem::QQuickItem;
    Q_INVOKABLE void OnPointerClick() { GameMessage::SendMsgUp(this, NavigateBack::staticInstance); }
};

// A panel with a list made from its `delegate` under its item named "list".
template <class Item, class Data>
class FAQListPanel {
public:
    void Init(QQuickItem* panel, QQmlComponent* delegate) {
        _list.reset();
        QQuickItem* container = FindChildNamed(panel, "list");
        if (!delegate || !container) return;
        Instantiate make = [delegate](QQuickItem*, QQuickItem* parent) -> QQuickItem* {
            auto* item = qobject_cast<QQuickItem*>(delegate->create(qmlContext(parent)));
            if (item) {
                item->setParentItem(parent);
                item->setParent(parent);  // owned by the list: destroyed with it
            }
            return item;
        };
        auto* templ = dynamic_cast<Item*>(make(nullptr, container));
        if (!templ) return;
        _list = std::make_unique<UIListManager<Item, Data>>(UIListManager<Item, Data>::Create(templ, make));
    }
    void SetData(const std::vector<Data>& data) {
        if (_list) _list->SetData(data);
    }
    std::vector<Item*> Items() const { return _list ? _list->Items() : std::vector<Item*>{}; }
    static QQuickItem* FindChildNamed(QQuickItem* root, const char* name);

private:
    std::unique_ptr<UIListManager<Item, Data>> _list;
};

class MainPanel : public CarouselPanel {
    Q_OBJECT
    Q_PROPERTY(QQmlComponent* delegate MEMBER _delegate)
public:
    using CarouselPanel::CarouselPanel;
    void InitList() { _list.Init(this, _delegate); }
    void SetData(const FAQAllData& all) { _list.SetData(all.sections); }
    std::vector<FAQSectionListItem*> Items() const { return _list.Items(); }

private:
    QQmlComponent* _delegate = nullptr;
    FAQListPanel<FAQSectionListItem, FAQSectionData> _list;
};

class SectionPanel : public CarouselPanel {
    Q_OBJECT
    Q_PROPERTY(QQmlComponent* delegate MEMBER _delegate)
public:
    using CarouselPanel::CarouselPanel;
    void InitList() { _list.Init(this, _delegate); }
    void SetData(const FAQSectionData& section) { _list.SetData(section.faqs); }
    std::vector<FAQListItem*> Items() const { return _list.Items(); }

private:
    QQmlComponent* _delegate = nullptr;
    FAQListPanel<FAQListItem, FAQData> _list;
};

class QuestionPanel : public CarouselPanel {
    Q_OBJECT
    Q_PROPERTY(QString title READ Title NOTIFY dataChanged)
    Q_PROPERTY(QString content READ Content NOTIFY dataChanged)
    Q_PROPERTY(QString imageSource READ ImageSource NOTIFY dataChanged)
    Q_PROPERTY(bool hasImage READ HasImage NOTIFY dataChanged)
public:
    static constexpr double kThankYouFadeSeconds = 0.4;
    using CarouselPanel::CarouselPanel;
    void SetSprites(SpriteList sprites) { _sprites = std::move(sprites); }
    void InitPrompt();
    void SetData(const FAQData& faq);
    void ResetThankYou();
    void ShowThankYou();
    Q_INVOKABLE void OnThumbsUp() { ShowThankYou(); }
    Q_INVOKABLE void OnThumbsDown() { ShowThankYou(); }

    QString Title() const { return _faq.title; }
    QString Content() const { return _faq.content; }
    QString ImageSource() const { return _imageSource; }
    bool HasImage() const { return !_faq.image.isEmpty(); }
    QQuickItem* WasThisHelpful() const { return _wasThisHelpful; }
    QQuickItem* ThankYou() const { return _thankYou; }

signals:
    void dataChanged();

private:
    SpriteList _sprites;
    FAQData _faq;
    QString _imageSource;
    QPointer<QQuickItem> _wasThisHelpful, _thankYou;
};

class FAQCarousel : public QQuickItem, public IGameMessageHandler {
    Q_OBJECT
    Q_PROPERTY(int currentPanel READ CurrentPanel NOTIFY panelChanged)
public:
    using QQuickItem::QQuickItem;
    void Init(const FAQAllData& data, TweenRunner* tweens);
    void SelectPanel(int panelIdx);
    void SwitchToPanel(int panelIdx);
    void UpdatePanelPositions(double tweenTime);
    bool HandleMessage(const IGameMessage& message) override;

    int CurrentPanel() const { return _currentPanelIdx; }
    int CurrentSection() const { return _currentSectionIdx; }
    MainPanel* Main() const { return _mainPanel; }
    SectionPanel* Section() const { return _sectionPanel; }
    QuestionPanel* Question() const { return _questionPanel; }

signals:
    void panelChanged();

private:
    QPointer<MainPanel> _mainPanel;
    QPointer<SectionPanel> _sectionPanel;
    QPointer<QuestionPanel> _questionPanel;
    std::vector<CarouselPanel*> _panels;
    FAQAllData _data;
    int _currentPanelIdx = 0, _currentSectionIdx = 0, _currentFAQIdx = 0;
};

class HelpRoot : public DialogRootBase {
    Q_OBJECT
public:
    explicit HelpRoot(QQuickItem* parent = nullptr) : DialogRootBase(parent) {}
    FAQCarousel* Carousel() const { return _carousel; }
    const FAQAllData& Data() const { return _data; }
    // The FAQ pictures (none by default).
    void SetSprites(SpriteList sprites) { _sprites = std::move(sprites); }

protected:
    void Go() override;

private:
    QPointer<FAQCarousel> _carousel;
    FAQAllData _data;
    SpriteList _sprites;
};

template <class Item, class Data>
QQuickItem* FAQListPanel<Item, Data>::FindChildNamed(QQuickItem* root, const char* name) {
    if (!root) return nullptr;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == QLatin1String(name)) return child;
        if (QQuickItem* found = FindChildNamed(child, name)) return found;
    }
    return nullptr;
}

}  // namespace kt

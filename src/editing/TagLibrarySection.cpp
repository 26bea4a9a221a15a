#include "editing/TagLibrarySection.h"

#include "editing/ShotTagLibrary.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsGroup.h"
#include "ui/SettingsRow.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kSectionSpacing = 18;
constexpr int kEmptyPadding = 14;

// The card the rows sit on.
class Card final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(p, rect(), Tokens::Radius::card, ThemeColors::surface());
    KitPaint::strokeInside(p, rect(), Tokens::Radius::card, 1, ThemeColors::border());
  }
};

QList<ShotTagLibrary::HiddenEntry> entriesOf(const ShotTagLibrary &library, bool demo) {
  QList<ShotTagLibrary::HiddenEntry> entries = library.hiddenEntries();
  if (demo && entries.isEmpty()) entries.append({QStringLiteral("空境"), std::nullopt});
  return entries;
}

}  // namespace

TagLibrarySection::TagLibrarySection(bool demoMode, std::function<void(const QString &)> onToast,
                                     ShotTagLibrary *library, QWidget *parent)
    : QWidget(parent), m_demo(demoMode), m_onToast(std::move(onToast)), m_library(library) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kSectionSpacing);
  auto *explanation = new KitLabel(
      qvtr("输入标签时，只会推荐项目里正在使用的标签和 A-Roll、B-Roll；输入文字后也会推荐你其他项目里正在使用的匹配标签。在候选里点「×」可以不再推荐某个标签，已经打在镜头上的标签不受影响。"),
      qvFont(Tokens::Type::secondary), ThemeColors::Role::textTertiary, this);
  explanation->setWordWrap(true);
  column->addWidget(explanation);
  m_card = new Card;
  m_rows = new QVBoxLayout(m_card);
  m_rows->setContentsMargins(Tokens::Space::lg, 0, Tokens::Space::lg, 0);
  m_rows->setSpacing(0);
  column->addWidget(new SettingsGroup(qvtr("已隐藏的标签"), m_card, this));
  column->addStretch();
  connect(&this->library(), &ShotTagLibrary::changed, this, &TagLibrarySection::rebuild);
  rebuild();
}

ShotTagLibrary &TagLibrarySection::library() const { return m_library ? *m_library : ShotTagLibrary::shared(); }

QStringList TagLibrarySection::listedTags() const {
  QStringList tags;
  for (const auto &e : entriesOf(library(), m_demo)) tags.append(e.tag);
  return tags;
}

void TagLibrarySection::rebuild() {
  while (QLayoutItem *item = m_rows->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  const QList<ShotTagLibrary::HiddenEntry> entries = entriesOf(library(), m_demo);
  if (entries.isEmpty()) {
    auto *empty = new KitLabel(library().hiddenLoaded() ? qvtr("没有隐藏的标签。") : qvtr("加载中…"),
                               qvFont(Tokens::Type::secondary), ThemeColors::Role::textTertiary, m_card);
    empty->setContentsMargins(0, kEmptyPadding, 0, kEmptyPadding);
    m_rows->addWidget(empty);
    return;
  }
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const QString tag = entries[i].tag;
    auto *button = new SettingsButton(qvtr("恢复推荐"));
    button->setBusy(m_restoring == tag);
    button->setEnabled(!m_restoring);
    connect(button, &QAbstractButton::clicked, this, [this, tag] { restore(tag); });
    m_rows->addWidget(new SettingsRow(tag, button, nullptr, i == entries.size() - 1, m_card));
  }
}

void TagLibrarySection::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (!m_demo) library().loadHidden(true);
}

void TagLibrarySection::restore(const QString &tag) {
  if (m_demo) {
    if (m_onToast) m_onToast(qvtr("演示模式不会修改标签库"));
    return;
  }
  if (m_restoring) return;
  m_restoring = tag;
  rebuild();
  QPointer<TagLibrarySection> self(this);
  [](QPointer<TagLibrarySection> self, ShotTagLibrary *library, QString tag) -> QCoro::Task<> {
    QCoro::Task<bool> call = library->unhide(tag);
    const bool ok = co_await std::move(call);
    if (!self) co_return;
    self->m_restoring.reset();
    self->rebuild();
    if (self->m_onToast) self->m_onToast(ok ? qvtr("已恢复推荐「%@」", tag) : qvtr("恢复失败，请稍后重试"));
  }(self, &library(), tag);
}

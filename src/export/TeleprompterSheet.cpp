#include "export/TeleprompterSheet.h"

#include "export/Teleprompter.h"
#include "platform/Tr.h"
#include "script/ProjectScriptUtils.h"
#include "script/ScriptCountText.h"
#include "script/ScriptIO.h"
#include "ui/AlertRequest.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/KitButton.h"
#include "ui/Symbols.h"
#include "ui/Motion.h"
#include "ui/RollingNumber.h"
#include "ui/SettingsRow.h"
#include "ui/SettingsToggle.h"
#include "ui/SheetHeader.h"
#include "ui/ThemeColors.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QPainter>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QtMath>
#include <QVBoxLayout>

namespace {
const MotionCurve kSwitch = MotionCurve::spring(0.24, 0.82);
// A click on the switch's text flips it on a short ease-out instead.
const MotionCurve kLabelFlip = MotionCurve::easeOut(160);
constexpr int kRowGap = 12;
}  // namespace

// The character count; its digits roll to a new count.
class TeleprompterSheet::CountLabel final : public QWidget {
public:
  CountLabel() : m_number(new RollingNumber(this, QString(), [this] { update(); })) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setFont(qvFont(12, QFont::Medium));
  }
  QString text() const { return m_number->text(); }
  const RollingNumber *number() const { return m_number; }
  void setCount(const QString &text) {
    if (text == m_number->text()) return;
    m_number->setText(text, isVisible() ? kSwitch : MotionCurve::instant());
    updateGeometry();
  }
  QSize sizeHint() const override {
    const QFontMetricsF fm(font());
    return {qCeil(RollingNumber::width(m_number->text(), fm)) + 1, qCeil(fm.height())};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    p.setPen(ThemeColors::textTertiary());
    m_number->paint(p, QRectF(rect()), Qt::AlignRight);
  }

private:
  RollingNumber *m_number;
};

namespace {

// The accent button of the footer: symbol and title in the accent's text colour, 38 high.
class TeleprompterPrimaryButton final : public KitButton {
public:
  TeleprompterPrimaryButton(const QString &title, const QString &symbol)
      : KitButton(ButtonLabel{title, symbol, 13, qvFont(13.5, QFont::DemiBold), ThemeColors::Role::onAccent, 12, 38, 0, 0, 7}) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(!isEnabled() ? 0.36 : isHovered() ? 0.88 : 1.0);
    KitPaint::fillRounded(p, rect(), 10, ThemeColors::accent());
    p.setOpacity(1);
    paintLabel(p, QRectF(rect()).adjusted(12, 0, -12, 0), ThemeColors::onAccent());
  }
};

// The copy button: "复制纯口播文本" with "doc.on.doc", or, for a moment after a copy, "已复制" with a
// tick in the success colour. 36 high.
class TeleprompterCopyButton final : public KitButton {
public:
  TeleprompterCopyButton() : KitButton(labelFor(false)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text());
  }
  void setCopied(bool copied) {
    if (copied == m_copied) return;
    m_copied = copied;
    setLabel(labelFor(copied));
    setAccessibleName(text());
    update();
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    KitPaint::fillRounded(p, r, 10, isHovered() && isEnabled() ? ThemeColors::fillHover() : ThemeColors::fillSubtle());
    QColor outline = m_copied ? ThemeColors::success() : ThemeColors::border();
    if (m_copied) outline.setAlphaF(0.45f);
    KitPaint::strokeInside(p, r, 10, 1, outline);
    p.setOpacity(isEnabled() ? 1.0 : 0.4);
    paintLabel(p, r.adjusted(12, 0, -12, 0), m_copied ? ThemeColors::success() : ThemeColors::textPrimary());
  }

private:
  static ButtonLabel labelFor(bool copied) {
    return ButtonLabel{copied ? qvtr("已复制") : qvtr("复制纯口播文本"), copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"),
                       12.5, qvFont(13.5, QFont::Medium), copied ? ThemeColors::Role::success : ThemeColors::Role::textPrimary,
                       12, 36, 0, 0, 6};
  }
  bool m_copied = false;
};

// The preview box's empty state: the "doc.plaintext" symbol over "当前没有可导出的正文".
class EmptyPreview final : public QWidget {
public:
  EmptyPreview() {
    setFixedHeight(208);
    setAccessibleName(qvtr("当前没有可导出的正文"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(8);
    column->addStretch(1);
    auto *symbol = new QWidget;
    symbol->setFixedSize(24, 24);
    symbol->installEventFilter(this);
    m_symbol = symbol;
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    m_text = new KitLabel(qvtr("当前没有可导出的正文"), qvFont(13.5), ThemeColors::Role::textTertiary);
    m_text->setAlignment(Qt::AlignCenter);
    column->addWidget(m_text, 0, Qt::AlignHCenter);
    column->addStretch(1);
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == m_symbol && event->type() == QEvent::Paint) {
      QPainter p(m_symbol);
      p.setRenderHint(QPainter::Antialiasing);
      p.setOpacity(0.65);
      Symbols::draw(p, QRectF(m_symbol->rect()), QStringLiteral("doc.plaintext"), 20, ThemeColors::textTertiary());
      return true;
    }
    return QWidget::eventFilter(watched, event);
  }
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(p, rect(), 12, ThemeColors::fieldBackground());
    KitPaint::strokeInside(p, rect(), 12, 1, ThemeColors::border());
  }

private:
  QWidget *m_symbol = nullptr;
  KitLabel *m_text = nullptr;
};

// The cue switch's card: field background, radius 12, a hairline inside.
class CueCard final : public QWidget {
public:
  explicit CueCard(QWidget *content) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 11, 14, 11);
    layout->addWidget(content);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(p, rect(), 12, ThemeColors::fieldBackground());
    KitPaint::strokeInside(p, rect(), 12, 1, ThemeColors::border());
  }
};

// The 1 px rule between the sheet's parts.
class SheetDivider final : public QWidget {
public:
  SheetDivider() { setFixedHeight(1); }

protected:
  void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), ThemeColors::borderSoft()); }
};

}  // namespace

TeleprompterSheet::TeleprompterSheet(ScriptTeleprompterPayload payload, bool stripCues, QWidget *parent)
    : QWidget(parent), m_payload(std::move(payload)), m_strip(stripCues) {
  setFixedWidth(500);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new SheetHeader(qvtr("导出提词纯文本"), Teleprompter::hintText(m_payload.voiceover), [this] {
    if (onClose) onClose();
  }));
  auto *body = new QWidget;
  auto *bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(24, 16, 24, 16);
  bodyLayout->setSpacing(8);
  auto *heading = new QHBoxLayout;
  heading->addWidget(new KitLabel(qvtr("纯文本预览"), qvFont(12.5, QFont::DemiBold), ThemeColors::Role::textSecondary));
  heading->addStretch(1);
  m_count = new CountLabel;
  heading->addWidget(m_count);
  bodyLayout->addLayout(heading);
  m_preview = new QPlainTextEdit;
  m_preview->setReadOnly(true);
  m_preview->setFixedHeight(208);
  m_preview->setFont(qvFont(14));
  m_preview->setFrameShape(QFrame::NoFrame);
  m_preview->setStyleSheet(QStringLiteral("QPlainTextEdit{border:1px solid %1;border-radius:12px;padding:12px 14px 18px 14px;"
                                          "background:%2;color:%3;}")
                               .arg(ThemeColors::border().name(QColor::HexArgb), ThemeColors::fieldBackground().name(QColor::HexArgb),
                                    ThemeColors::textPrimary().name()));
  m_preview->setAccessibleName(qvtr("纯文本预览"));
  bodyLayout->addWidget(m_preview);
  m_empty = new EmptyPreview;
  bodyLayout->addWidget(m_empty);
  m_toggle = new SettingsToggle(m_strip);
  m_toggle->setCurve(kSwitch);
  m_toggle->setAccessibleName(qvtr("去掉括号动作提示"));
  connect(m_toggle, &QAbstractButton::toggled, this, [this](bool on) { setStripsCues(on); });
  m_toggleRow = new SettingsRow(qvtr("去掉括号动作提示"), m_toggle,
                                SettingsRow::detailText(qvtr("移除 (停一拍)、（微笑）、【停顿】 等括号内提示词")), true);
  m_toggleRow->installEventFilter(this);  // a click on its text flips the switch too
  bodyLayout->addSpacing(6);  // 14 between the preview and the card
  bodyLayout->addWidget(new CueCard(m_toggleRow));
  m_alert = new AlertRequest(this);
  m_alert->onDismissed = [this] { m_error = std::nullopt; };
  layout->addWidget(body);
  layout->addWidget(new SheetDivider);
  auto *footer = new QWidget;
  auto *footerLayout = new QVBoxLayout(footer);
  footerLayout->setContentsMargins(24, 14, 24, 18);
  footerLayout->setSpacing(9);
  auto *row = new QHBoxLayout;
  row->setSpacing(10);
  m_txt = new TeleprompterPrimaryButton(qvtr("导出 TXT"), QStringLiteral("doc.plaintext"));
  m_word = new TeleprompterPrimaryButton(qvtr("导出纯文本 Word"), QStringLiteral("doc.text"));
  connect(m_txt, &QAbstractButton::clicked, this, [this] { exportFile(false); });
  connect(m_word, &QAbstractButton::clicked, this, [this] { exportFile(true); });
  row->addWidget(m_txt, 1);
  row->addWidget(m_word, 1);
  footerLayout->addLayout(row);
  m_copy = new TeleprompterCopyButton;
  connect(m_copy, &QAbstractButton::clicked, this, &TeleprompterSheet::copy);
  footerLayout->addWidget(m_copy);
  layout->addWidget(footer);
  refresh();
}

QString TeleprompterSheet::countText() const { return m_count->text(); }
const RollingNumber *TeleprompterSheet::countNumber() const { return m_count->number(); }

QString TeleprompterSheet::plainText() const {
  return m_payload.voiceover ? Teleprompter::voiceoverText(m_payload.segments, m_strip)
                             : Teleprompter::documentText(m_payload.text, m_strip);
}

QString TeleprompterSheet::payloadID() const {
  return m_payload.voiceover
             ? QStringLiteral("voiceover-%1-%2").arg(m_payload.title).arg(m_payload.segments.size())
             : QStringLiteral("document-") + m_payload.title;
}

void TeleprompterSheet::setStripsCues(bool on) {
  m_strip = on;
  if (m_toggle->isChecked() != on) m_toggle->setChecked(on);
  refresh();
}

bool TeleprompterSheet::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_toggleRow && event->type() == QEvent::MouseButtonRelease) {
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // The text column: everything before the gap that leads to the switch.
    const int textEnd = m_toggle->mapTo(m_toggleRow, QPoint(0, 0)).x() - kRowGap;
    if (mouse->button() == Qt::LeftButton && mouse->position().x() < textEnd && m_toggleRow->rect().contains(mouse->position().toPoint())) {
      m_toggle->setCurve(kLabelFlip);
      m_toggle->setChecked(!m_toggle->isChecked());
      m_toggle->setCurve(kSwitch);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TeleprompterSheet::copy() {
  const QString text = plainText();
  if (text.isEmpty()) return;
  QGuiApplication::clipboard()->setText(text);
  const int ticket = ++m_copyTick;
  if (!m_copied) Motion::crossFade(m_copy, MotionCurve::easeOut(160));
  m_copied = true;
  refresh();
  QPointer<TeleprompterSheet> self(this);
  QTimer::singleShot(1600, this, [self, ticket] {
    if (self && self->m_copyTick == ticket) {
      Motion::crossFade(self->m_copy, MotionCurve::easeOut(200));
      self->m_copied = false;
      self->refresh();
    }
  });
}

void TeleprompterSheet::exportFile(bool asWord) {
  if (m_payload.voiceover) {
    m_error = std::nullopt;
    const auto file = Teleprompter::exportFile(m_payload.title, plainText(), asWord);
    if (!file) {
      m_error = qvtr("文件没有写入，请换个位置重试。");
    } else {
      try {
        ScriptIO::saveExportData(this, file->fileName, file->bytes, asWord);
      } catch (...) {
        m_error = qvtr("文件没有写入，请换个位置重试。");
      }
    }
  } else {
    m_error = ScriptIO::exportTeleprompter(this, m_payload.title, m_payload.text, asWord, m_strip);
  }
  if (m_error) m_alert->presentMessage(qvtr("导出失败"), *m_error, qvtr("知道了"));
}

void TeleprompterSheet::refresh() {
  const QString text = plainText();
  if (m_preview->toPlainText() != text) m_preview->setPlainText(text);
  m_preview->setVisible(!text.isEmpty());
  m_empty->setVisible(text.isEmpty());
  m_count->setCount(characterCountText(ProjectScriptUtils::characterCount(text).count));
  for (KitButton *b : {m_txt, m_word, static_cast<KitButton *>(m_copy)}) b->setEnabled(!text.isEmpty());
  static_cast<TeleprompterCopyButton *>(m_copy)->setCopied(m_copied);
}

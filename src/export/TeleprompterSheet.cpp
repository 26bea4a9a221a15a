#include "export/TeleprompterSheet.h"

#include "export/Teleprompter.h"
#include "platform/Tr.h"
#include "script/ProjectScriptUtils.h"
#include "script/ScriptCountText.h"
#include "script/ScriptIO.h"
#include "ui/AlertRequest.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/Motion.h"
#include "ui/RollingNumber.h"
#include "ui/SettingsButton.h"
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
  m_preview->setAccessibleName(qvtr("纯文本预览"));
  bodyLayout->addWidget(m_preview);
  m_empty = new KitLabel(qvtr("当前没有可导出的正文"), qvFont(13.5), ThemeColors::Role::textTertiary);
  m_empty->setAlignment(Qt::AlignCenter);
  m_empty->setFixedHeight(208);
  bodyLayout->addWidget(m_empty);
  m_toggle = new SettingsToggle(m_strip);
  m_toggle->setCurve(kSwitch);
  m_toggle->setAccessibleName(qvtr("去掉括号动作提示"));
  connect(m_toggle, &QAbstractButton::toggled, this, [this](bool on) { setStripsCues(on); });
  m_toggleRow = new SettingsRow(qvtr("去掉括号动作提示"), m_toggle,
                                SettingsRow::detailText(qvtr("移除 (停一拍)、（微笑）、【停顿】 等括号内提示词")), true);
  m_toggleRow->installEventFilter(this);  // a click on its text flips the switch too
  bodyLayout->addWidget(m_toggleRow);
  m_alert = new AlertRequest(this);
  m_alert->onDismissed = [this] { m_error = std::nullopt; };
  layout->addWidget(body);
  auto *footer = new QWidget;
  auto *footerLayout = new QVBoxLayout(footer);
  footerLayout->setContentsMargins(24, 14, 24, 18);
  footerLayout->setSpacing(9);
  auto *row = new QHBoxLayout;
  row->setSpacing(10);
  m_txt = new SettingsButton(qvtr("导出 TXT"), QStringLiteral("doc.plaintext"), true);
  m_word = new SettingsButton(qvtr("导出纯文本 Word"), QStringLiteral("doc.text"), true);
  connect(m_txt, &QAbstractButton::clicked, this, [this] { exportFile(false); });
  connect(m_word, &QAbstractButton::clicked, this, [this] { exportFile(true); });
  row->addWidget(m_txt, 1);
  row->addWidget(m_word, 1);
  footerLayout->addLayout(row);
  m_copy = new SettingsButton(qvtr("复制纯口播文本"), QStringLiteral("doc.on.doc"));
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
  for (SettingsButton *b : {m_txt, m_word, m_copy}) b->setEnabled(!text.isEmpty());
  m_copy->setText(m_copied ? qvtr("已复制") : qvtr("复制纯口播文本"));
  m_copy->setAccessibleName(m_copy->text());
}

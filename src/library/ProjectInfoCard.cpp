/*
 * Shows a project's details in a column of fixed width: a square cover, the title, chips, three
 * rows and the progress, with an edit button below for those who may edit. The height is worked
 * out in advance by layoutCard() from the title's wrapped height and the constants below, and
 * paintEvent walks down the same distances, so the two have to be changed together. Nothing is
 * cached: each paint reads the project afresh, and changes to the project or its context only
 * trigger a new layout or repaint.
 */
#include "library/ProjectInfoCard.h"

#include "library/LibraryPaint.h"
#include "library/ProjectCardSnapshot.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/ThemeColors.h"

#include <QPainter>
#include <QTimeZone>
#include <algorithm>

using ThemeColors::Role;

namespace {
constexpr int kWidth = 300;
constexpr int kCover = 300;
// Below the title: chips, the three rows, the progress section and the bottom padding.
constexpr int kBelowTitle = 12 + 20 + 12 + 3 * 18 + 2 * 9 + 12 + 16 + 6 + 4 + 16;
// The edit button follows the bar after the stack's spacing and 2 more, before the bottom padding.
constexpr int kEditHeight = 12 + 2 + 38;
}  // namespace

// Translates the weekday letters of a date pattern into Qt's.
QString formatWithPattern(const QDateTime &date, const QString &pattern) {
  QString qt = pattern;
  // The longer run has to go first; replacing "EEE" first would turn "EEEE" into "dddE".
  qt.replace(QStringLiteral("EEEE"), QStringLiteral("dddd"));
  qt.replace(QStringLiteral("EEE"), QStringLiteral("ddd"));
  return appLocale().toString(date.toLocalTime(), qt);
}

ProjectInfoCard::ProjectInfoCard(Project *project, bool canEdit, std::function<void()> onEdit, QWidget *parent)
    : QWidget(parent), m_project(project) {
  setFixedWidth(kWidth);
  // Without the right to edit, m_edit stays null, and the layout and size hint leave out the
  // button's space.
  if (canEdit) {
    ButtonLabel label;
    label.text = qvtr("编辑项目");
    label.symbol = QStringLiteral("square.and.pencil");
    label.symbolPt = 13;
    label.font = qvFont(14, QFont::Medium);
    label.height = 38;
    label.spacing = 6;
    auto *button = new GhostButton(label, true, false, this);
    button->setAccessibleName(label.text);
    button->resize(kWidth - 32, 38);
    connect(button, &QAbstractButton::clicked, this, [onEdit] {
      if (onEdit) onEdit();
    });
    m_edit = button;
  }
  // Runs after the button is created, because the fixed height depends on m_edit.
  layoutCard();
  // A new name can wrap to a different number of lines, so the card is laid out again, not just
  // repainted.
  if (project) connect(project, &ModelObject::changed, this, [this] {
    layoutCard();
    update();
  });
  // Shots of the project change its counts and progress.
  if (project && project->context())
    connect(project->context(), &ModelContext::objectsChanged, this, qOverload<>(&QWidget::update));
}

int ProjectInfoCard::titleHeight() const {
  const QFontMetrics metrics(qvFont(16, QFont::DemiBold, -0.4));
  const QString name = m_project ? m_project->name() : QString();
  // The rectangle is far taller than any title needs, so the height measured is that of the whole
  // wrapped text.
  const int wrapped = metrics.boundingRect(QRect(0, 0, kWidth - 32, 10000), Qt::TextWordWrap, name).height();
  // An empty name still takes one line, and a long one is held to two; paintEvent clips the text
  // to this same height.
  return std::clamp(wrapped, metrics.lineSpacing(), 2 * metrics.lineSpacing());
}

void ProjectInfoCard::layoutCard() {
  const int content = 16 + titleHeight() + kBelowTitle;
  // The button goes in above the bottom padding, which moves below it. With a title 20 high,
  // content is 206: the button runs from 504 to 542 and the card ends at 558, leaving 16.
  if (m_edit) m_edit->move(16, kCover + content - 16 + 12 + 2);
  setFixedHeight(kCover + content + (m_edit ? kEditHeight : 0));
}

QSize ProjectInfoCard::sizeHint() const {
  // Has to give the same height as layoutCard().
  return {kWidth, kCover + 16 + titleHeight() + kBelowTitle + (m_edit ? kEditHeight : 0)};
}

int ProjectInfoCard::progressPercent(const Project *project) {
  if (!project) return 0;
  const Project::ProgressCounts counts = project->progressCounts();
  // Goes through the snapshot's formula, so this card and the project tile round alike.
  return ProjectCardSnapshot::progressPercentOf(counts.done, counts.total, counts.cancelled);
}

QString ProjectInfoCard::shootingDateText(const std::optional<QDateTime> &date) {
  if (!date) return qvtr("未设置");
  return formatWithPattern(*date, qvtr("yyyy 年 M 月 d 日"));
}

QString ProjectInfoCard::clientText(const QString &client) {
  return client.isEmpty() ? QStringLiteral("\u2014") : client;
}

void ProjectInfoCard::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), ThemeColors::color(Role::surface));
  Project *project = m_project;
  // A project that is gone or no longer live leaves just the plain surface.
  if (!project || !project->isLive()) return;

  std::optional<QString> cover;
  for (const Shot *shot : project->orderedShots()) {
    // Assigns and tests at once: the loop stops at the first shot in order that has a picture, and
    // if none has, cover ends up empty and the placeholder is drawn.
    if ((cover = shot->primaryRefImagePath())) break;
  }
  // Without a scrub there are no frames and no segment bar, and false converts to a zoom of 0, so
  // this cover never enlarges.
  LibraryPaint::cover(p, QRectF(0, 0, kWidth, kCover), cover, nullptr, false, 320, 24);

  const qreal left = 16;
  const qreal w = kWidth - 32;
  qreal y = kCover + 16;
  p.setFont(qvFont(16, QFont::DemiBold, -0.4));
  p.setPen(ThemeColors::color(Role::textPrimary));
  const int titleH = titleHeight();
  p.save();
  p.setClipRect(QRectF(left, y, w, titleH));  // at most two lines
  p.drawText(QRectF(left, y, w, 10000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, project->name());
  p.restore();
  y += titleH + 12;

  // Chips: type and ratio.
  qreal x = left;
  p.setFont(qvFont(11, QFont::Medium));
  for (const QString &chip : {displayName(project->type()), ratioLabel(project->orientation())}) {
    // 8 of padding on each side of the text.
    const qreal cw = p.fontMetrics().horizontalAdvance(chip) + 16;
    const QRectF r(x, y, cw, 20);
    p.setPen(QPen(ThemeColors::color(Role::border), 1));
    p.setBrush(ThemeColors::color(Role::fillSubtle));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.setPen(ThemeColors::color(Role::textSecondary));
    p.drawText(r, Qt::AlignCenter, chip);
    x += cw + 6;
  }
  y += 20 + 12;

  const struct {
    QString label;
    QString value;
  } rows[] = {
      {qvtr("客户"), clientText(project->client())},
      {qvtr("拍摄日期"), shootingDateText(project->shootingDate())},
      {qvtr("镜头数"), qvtr("%lld 个", qint64(project->shots().size()))},
  };
  for (const auto &row : rows) {
    p.setFont(qvFont(12));
    p.setPen(ThemeColors::color(Role::textTertiary));
    p.drawText(QRectF(left, y, w, 18), Qt::AlignLeft | Qt::AlignVCenter, row.label);
    p.setFont(qvFont(13, QFont::Medium));
    p.setPen(ThemeColors::color(Role::textPrimary));
    // Measured with the label's 12 font, as the painter already holds the value's 13 one. The
    // value may use what the label and a gap of 12 leave over, so a long client name is elided
    // before it reaches the label.
    const int labelWidth = QFontMetrics(qvFont(12)).horizontalAdvance(row.label) + 12;
    p.drawText(QRectF(left, y, w, 18), Qt::AlignRight | Qt::AlignVCenter,
               p.fontMetrics().elidedText(row.value, Qt::ElideRight, int(w) - labelWidth));
    y += 18 + 9;
  }
  // The last row has already added its gap of 9; 3 more makes the 12 that kBelowTitle counts
  // before the progress section.
  y += 3;
  const int percent = progressPercent(project);
  p.setFont(qvFont(12));
  p.setPen(ThemeColors::color(Role::textTertiary));
  p.drawText(QRectF(left, y, w, 16), Qt::AlignLeft | Qt::AlignVCenter, qvtr("拍摄进度"));
  p.setFont(qvFont(12, QFont::Medium));
  p.setPen(ThemeColors::color(LibraryPaint::percentRole(percent)));
  p.drawText(QRectF(left, y, w, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(percent) + QLatin1Char('%'));
  y += 16 + 6;
  // The percent is passed directly, so the bar jumps to a new value here instead of animating as
  // on the tile.
  LibraryPaint::progressBar(p, QRectF(left, y, w, 4), percent);
}

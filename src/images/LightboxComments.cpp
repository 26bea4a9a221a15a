#include "images/LightboxComments.h"

#include "platform/ElapsedTime.h"

#include "backend/BackendClient.h"
#include "backend/BackendTime.h"
#include "model/Membership.h"
#include "model/ModelText.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/Tr.h"
#include "team/AvatarImage.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/Motion.h"
#include "ui/Symbols.h"
#include "ui/TextEditor.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <algorithm>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using ThemeColors::Role;
using namespace ShotCommentSync;

namespace {

QLabel *textLabel(const QString &text, qreal size, QFont::Weight weight, Role role, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setFont(qvFont(size, weight));
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, ThemeColors::color(role));
  label->setPalette(pal);
  return label;
}

// The 26 px accent circle with the arrow; dimmed while disabled.
class SendButton final : public QAbstractButton {
public:
  explicit SendButton(QWidget *parent) : QAbstractButton(parent) {
    setFixedSize(26, 26);
    setCursor(Qt::PointingHandCursor);
    setToolTip(qvtr("发送"));
    KitAccessibility::setTip(this, qvtr("发送"));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1.0 : 0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::accent());
    p.drawEllipse(rect());
    Symbols::draw(p, rect(), QStringLiteral("arrow.up"), 12, ThemeColors::onAccent());
  }
};

// The rounded field behind the editor and the send button; a click anywhere focuses the editor.
class ComposerFrame final : public QWidget {
public:
  explicit ComposerFrame(QWidget *parent)
      : QWidget(parent), m_focus(Motion::value(this, "focus", 0, [this](qreal) { update(); })) {
    setMinimumHeight(38);
  }
  std::function<void()> onClick;
  // The border turns to the focus colour, eased out over 0.12 s.
  void setFocused(bool focused) { m_focus->animateTo(focused ? 1 : 0, MotionCurve::easeOut(120)); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(ThemeColors::fillSubtle());
    const QColor rest = ThemeColors::border();
    const QColor focus = ThemeColors::color(Role::textTertiary, 0.6);
    const qreal t = std::clamp<qreal>(m_focus->value(), 0, 1);
    const auto mix = [t](qreal a, qreal b) { return a + (b - a) * t; };
    const QColor pen = QColor::fromRgbF(mix(rest.redF(), focus.redF()), mix(rest.greenF(), focus.greenF()),
                                        mix(rest.blueF(), focus.blueF()), mix(rest.alphaF(), focus.alphaF()));
    p.setPen(QPen(pen, 1));
    p.drawRoundedRect(r, 12, 12);
  }
  void mousePressEvent(QMouseEvent *event) override {
    if (onClick) onClick();
    event->accept();
  }

private:
  MotionValue *m_focus;
};

}  // namespace

LightboxComments::Service LightboxComments::Service::standard() {
  Service s;
  static_cast<ShotCommentSync::ThreadReader &>(s) = ShotCommentSync::ThreadReader::standard();
  s.addComment = [](QUuid shot, QString body, QStringList mentions) {
    return ShotCommentSync::addComment(shot, std::move(body), std::move(mentions), backendClient());
  };
  s.sessionUserID = [] { return currentUserID(); };
  return s;
}

LightboxComments::LightboxComments(Shot *shot, Project *project, bool demoMode, Service service, QWidget *parent)
    : QWidget(parent), m_shot(shot), m_project(project), m_demoMode(demoMode), m_service(std::move(service)) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  auto *headerRow = new QHBoxLayout;
  headerRow->setSpacing(6);
  auto *icon = new QLabel(this);
  icon->setPixmap(Symbols::pixmap(QStringLiteral("bubble.left"), 12, ThemeColors::textTertiary(), devicePixelRatioF()));
  headerRow->addWidget(icon);
  m_header = textLabel(qvtr("评论"), 11, QFont::Medium, Role::textTertiary, this);
  headerRow->addWidget(m_header);
  headerRow->addStretch(1);
  column->addLayout(headerRow);

  m_list = new QWidget(this);
  m_listLayout = new QVBoxLayout(m_list);
  m_listLayout->setContentsMargins(0, 0, 0, 0);
  m_listLayout->setSpacing(10);
  column->addWidget(m_list);

  auto *frame = new ComposerFrame(this);
  m_composer = frame;
  auto *composerRow = new QHBoxLayout(frame);
  composerRow->setContentsMargins(12, 9, 6, 6);
  composerRow->setSpacing(8);
  PlaceholderTextView::Config config;
  config.placeholder = qvtr("写评论…");
  config.size = 13;
  config.lineSpacing = 2;
  config.minHeight = 20;
  m_editor = new TextEditor(config, frame);
  m_editor->setFrameShape(QFrame::NoFrame);
  m_editor->viewport()->setAutoFillBackground(false);
  m_editor->setStyleSheet(QStringLiteral("background: transparent;"));
  m_editor->onTextChanged = [this](const QString &text) {
    m_draft = text;
    syncComposer();  // a keystroke changes only the composer
  };
  m_editor->onEnter = [this] { send(); };
  m_editor->installEventFilter(this);
  composerRow->addWidget(m_editor, 1, Qt::AlignTop);
  auto *button = new SendButton(frame);
  m_sendButton = button;
  connect(button, &QAbstractButton::clicked, this, [this] { post(); });
  composerRow->addWidget(button, 0, Qt::AlignBottom);
  frame->onClick = [this] { m_editor->setFocus(Qt::MouseFocusReason); };
  column->addWidget(frame);

  m_failure = textLabel(qvtr("评论未发送，请重试。"), 11, QFont::Normal, Role::danger, this);
  column->addWidget(m_failure);

  connect(&AppBus::instance(), &AppBus::posted, this, [this](const QString &name, const QVariant &, const QVariantMap &) {
    if (name == QLatin1String("qvRefresh") && m_shownOnce && isVisible()) reload();
  });
  rebuild();
}

LightboxComments::~LightboxComments() = default;

void LightboxComments::setShot(Shot *shot) {
  if (shot == m_shot) return;
  m_shot = shot;
  ++m_loadGeneration;
  m_thread = {};
  m_comments.clear();
  m_loaded = false;
  rebuild();
  if (isVisible()) reload();
}

void LightboxComments::setDraft(const QString &text) {
  m_draft = text;
  m_editor->setPlainText(text);
  syncComposer();
}

bool LightboxComments::canSend() const { return !m_draft.trimmed().isEmpty() && !m_sending; }

bool LightboxComments::composerShown() const {
  return !m_demoMode && m_service.sessionUserID && m_service.sessionUserID().has_value();
}

bool LightboxComments::editorFocused() const { return m_focused; }

void LightboxComments::send() {
  if (!canSend()) return;
  post();
}

QCoro::Task<> LightboxComments::post() {
  const QString body = m_draft.trimmed();
  if (body.isEmpty() || m_sending) co_return;
  if (!m_service.sessionUserID || !m_service.sessionUserID() || !m_shot) co_return;
  m_sending = true;
  const QString sent = m_draft;
  const QUuid shotID = m_shot->remoteID();
  const QStringList mentioned = mentions(body, membersOf(m_project));
  rebuild();
  QPointer<LightboxComments> self(this);
  bool failed = false;
  try {
    QCoro::Task<> call = m_service.addComment(shotID, body, mentioned);
    co_await std::move(call);
  } catch (...) {
    failed = true;
  }
  if (!self) co_return;
  if (failed) {
    m_postFailed = true;
    m_sending = false;
    rebuild();
    co_return;
  }
  // Only the text that went out leaves the draft; anything typed meanwhile stays.
  m_draft = m_draft.startsWith(sent) ? m_draft.mid(sent.size()) : m_draft;
  m_editor->setPlainText(m_draft);
  m_postFailed = false;
  AppBus::instance().post(QStringLiteral("qvRefresh"));
  if (!self) co_return;
  m_sending = false;
  rebuild();
}

void LightboxComments::reload() {
  const quint64 generation = ++m_loadGeneration;
  load(generation);
}

QCoro::Task<> LightboxComments::load(quint64 generation) {
  QPointer<LightboxComments> self(this);
  if (m_demoMode || !m_shot) {
    m_loaded = true;
    rebuild();
    co_return;
  }
  const QUuid shotID = m_shot->remoteID();
  QCoro::Task<ThreadRead> reading = readThread(shotID, m_thread, m_service);
  const ThreadRead read = co_await std::move(reading);
  if (!self || generation != m_loadGeneration) co_return;
  read.applyTo(m_thread);
  m_comments = m_thread.visibleComments();
  m_loaded = true;
  rebuild();
}

QString LightboxComments::authorName(const CommentRow &comment, const QHash<QUuid, ProfileRow> &profiles,
                                     const QList<Member> &members) {
  if (comment.author_id) {
    const auto it = profiles.constFind(*comment.author_id);
    if (it != profiles.constEnd()) {
      const QString name = ModelText::trimmedBlanks(it->display_name.value_or(QString()));
      if (!name.isEmpty()) return name;
      if (it->email) {
        for (const QString &piece : it->email->split(u'@'))
          if (!piece.isEmpty()) return piece;
      }
    }
    const QString id = comment.author_id->toString(QUuid::WithoutBraces).toLower();
    for (const Member &member : members)
      if (member.userID.toLower() == id) return member.displayName;
  }
  return qvtr(QvMeaning{"person"}, "成员");
}

QString LightboxComments::relativeTime(const std::optional<QString> &createdAt, const QDateTime &now) {
  const std::optional<QDateTime> time = parseBackendTimestamp(createdAt);
  if (!time) return {};
  return elapsedTimeText(*time, now);
}

QStringList LightboxComments::mentions(const QString &body, const QList<Member> &members) {
  QStringList out;
  for (const Member &member : members) {
    if (member.displayName.isEmpty()) continue;
    if (body.contains(QLatin1Char('@') + member.displayName)) out.append(member.userID);
  }
  return out;
}

QList<LightboxComments::Member> LightboxComments::membersOf(const Project *project) {
  QList<Member> out;
  if (!project) return out;
  for (const Membership *m : project->members()) out.append({m->userID(), m->displayName()});
  return out;
}

void LightboxComments::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  m_shownOnce = true;
  reload();
}

void LightboxComments::hideEvent(QHideEvent *event) {
  ++m_loadGeneration;  // a load in flight writes nothing more
  QWidget::hideEvent(event);
}

bool LightboxComments::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    const bool focused = event->type() == QEvent::FocusIn;
    if (focused != m_focused) {
      m_focused = focused;
      static_cast<ComposerFrame *>(m_composer)->setFocused(focused);
      emit focusChanged(focused);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void LightboxComments::rebuild() {
  m_header->setText(m_comments.isEmpty() ? qvtr("评论")
                                         : QStringLiteral("%1  %2").arg(qvtr("评论")).arg(m_comments.size()));
  while (QLayoutItem *item = m_listLayout->takeAt(0)) {
    if (QWidget *w = item->widget()) w->deleteLater();
    delete item;
  }
  if (!m_loaded) {
    m_listLayout->addWidget(textLabel(qvtr("加载中…"), 12, QFont::Normal, Role::textTertiary, m_list));
  } else if (m_comments.isEmpty()) {
    m_listLayout->addWidget(textLabel(qvtr("还没有评论"), 12, QFont::Normal, Role::textTertiary, m_list));
  } else {
    const QList<Member> members = membersOf(m_project);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const CommentRow &comment : m_comments) {
      auto *row = new QWidget(m_list);
      auto *h = new QHBoxLayout(row);
      h->setContentsMargins(0, 0, 0, 0);
      h->setSpacing(9);
      const QString name = authorName(comment, m_thread.profiles, members);
      const QString initial = AvatarImage::initialOf(name);
      const QString key = comment.author_id ? comment.author_id->toString(QUuid::WithoutBraces) : name;
      const AvatarColors &colors = avatarPalette()[size_t(qAbs(qHash(key)) % avatarPalette().size())];
      std::optional<QString> path;
      if (comment.author_id)
        if (const auto it = m_thread.profiles.constFind(*comment.author_id); it != m_thread.profiles.cend())
          path = it->avatar_path;
      auto *avatar = new AvatarImage(path, 24, initial, colors.fill, colors.letter, row);
      avatar->setObjectName(QStringLiteral("commentAvatar"));
      h->addWidget(avatar, 0, Qt::AlignTop);
      auto *v = new QVBoxLayout;
      v->setSpacing(3);
      auto *line = new QHBoxLayout;
      line->setSpacing(6);
      auto *nameLabel = textLabel(name, 13, QFont::Medium, Role::textPrimary, row);
      nameLabel->setTextFormat(Qt::PlainText);
      line->addWidget(nameLabel);
      line->addWidget(textLabel(relativeTime(comment.created_at, now), 11, QFont::Normal, Role::textTertiary, row));
      line->addStretch(1);
      v->addLayout(line);
      auto *body = textLabel(comment.body, 13, QFont::Normal, Role::textSecondary, row);
      body->setTextFormat(Qt::PlainText);
      body->setWordWrap(true);
      body->setTextInteractionFlags(Qt::TextSelectableByMouse);
      v->addWidget(body);
      h->addLayout(v, 1);
      m_listLayout->addWidget(row);
    }
  }
  syncComposer();
}

void LightboxComments::syncComposer() {
  const bool composer = composerShown();
  m_composer->setVisible(composer);
  m_failure->setVisible(composer && m_postFailed);
  m_sendButton->setEnabled(canSend());
  emit stateChanged();
}

/*
 * Builds a shot's comments sheet out of widgets and keeps it in step with a CommentsModel that
 * holds the state. Control runs in a loop: clicks, typing and menu picks call the model, its
 * signals come back, and the widgets are refreshed from what the model then reports. A general
 * change goes through rebuild(), which recreates the comment rows and the count bar, while a draft
 * change refreshes just the composer and the mention picker. Loading starts on the first show, not
 * in the constructor. The helper widgets at the top draw one comment, one mention candidate and
 * the placeholder picture.
 */
#include "collab/CommentsSheet.h"

#include "collab/CollabWidgets.h"
#include "collab/CommentsModel.h"
#include "model/Membership.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Graphemes.h"
#include "platform/Tr.h"
#include "team/AvatarImage.h"
#include "ui/AlertRequest.h"
#include "ui/ContextMenuController.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/KitSpinner.h"
#include "ui/PlaceholderTextView.h"
#include "ui/PrimaryButton.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextCursor>

using Role = ThemeColors::Role;
using CollabWidgets::text;

namespace {

// Equal keys land on the same palette entry, so an author keeps one colour across rebuilds. qHash
// gives an unsigned value, so the remainder stays between 0 and size - 1; the palette must not be
// empty.
int paletteIndex(const QString &key) { return int(qHash(key) % avatarPalette().size()); }

// One comment: avatar, name, "我", time, delete on hover, body with mentions emphasised.
class CommentRowView final : public QWidget {
public:
  // The layout and texts are fixed here from the row as it was at construction. Later changes in
  // the thread appear because rebuildList() creates new row widgets, not because an existing one
  // is updated.
  CommentRowView(CommentsSheet &sheet, const CommentsModel::CommentRow &row, QWidget *parent)
      : QWidget(parent), m_sheet(sheet), m_model(sheet.model()), m_row(row) {
    setAttribute(Qt::WA_Hover);
    setObjectName(QStringLiteral("commentRow"));
    CommentsModel &model = m_model;
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(12, 10, 12, 10);
    outer->setSpacing(11);
    const QString name = model.authorName(row);
    // A comment without an author id falls back to its displayed name as colour key, so such
    // comments share a colour when their names are equal.
    const QString key = row.author_id ? row.author_id->toString(QUuid::WithoutBraces).toUpper() : name;
    const AvatarColors &colors = avatarPalette()[paletteIndex(key)];
    std::optional<QString> path;
    // With no author id or no loaded profile the path stays empty, and the avatar is still given
    // an initial and palette colours.
    if (row.author_id) {
      const auto it = model.profiles().constFind(*row.author_id);
      if (it != model.profiles().cend()) path = it->avatar_path;
    }
    auto *avatar = new AvatarImage(path, 30, AvatarImage::initialOf(name), colors.fill, colors.letter, this);
    outer->addWidget(avatar, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(5);
    auto *header = new QHBoxLayout;
    header->setSpacing(7);
    header->addWidget(text(name, 14, QFont::Medium, Role::textPrimary));
    if (model.isMine(row))
      header->addWidget(new CollabWidgets::Plate(qvtr("我"), qvFont(11, QFont::Medium), Role::textTertiary, Role::fillSubtle,
                                                 Role::fillSubtle, 8, QMargins(6, 1, 6, 1)));
    header->addStretch(1);
    m_delete = new GhostButton(ButtonLabel{qvtr("删除"), QStringLiteral("trash"), 11, qvFont(12, QFont::Medium), Role::textTertiary, 6, 22});
    // Visibility is worked out once, while the row is built; both conditions must hold, so
    // hovering a comment the user may not delete leaves the button hidden.
    m_delete->setVisible(model.hoveredComment() == row.id && model.mayDelete(row));
    // remove() takes the row by value, so the running coroutine has its own copy and does not
    // depend on this widget, which a rebuild may replace meanwhile. The returned task is dropped:
    // a QCoro task starts at once and carries on without its handle.
    QObject::connect(m_delete, &QAbstractButton::clicked, this, [this] { m_model.remove(m_row); });
    header->addWidget(m_delete);
    header->addWidget(text(CommentsModel::relativeTime(row.created_at), 12, QFont::Medium, Role::textTertiary));
    column->addLayout(header);
    auto *body = new QLabel(this);
    body->setTextFormat(Qt::RichText);
    body->setWordWrap(true);
    body->setFont(qvFont(14));
    body->setText(highlighted(row.body));
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->setContextMenuPolicy(Qt::NoContextMenu);  // the row's menu, over the text too
    column->addWidget(body);
    outer->addLayout(column, 1);
  }

  // Marks each UTF-16 unit of the body as strong or not, then emits one coloured span per run of
  // equal marks. For "a<@Bo" with the range (2, 3) the marks are 0,0,1,1,1, which gives the runs
  // "a<" at weight 400 and "@Bo" at weight 500. An empty body gives an empty string.
  QString highlighted(const QString &body) const {
    QList<bool> strong(body.size(), false);
    // Marking units instead of cutting at range borders makes overlapping ranges merge by
    // themselves: (0, 3) and (0, 5) simply mark units 0 to 4. The ranges must lie inside the body,
    // because they index the list directly.
    for (const auto &range : m_model.mentionRanges(body))
      for (qsizetype i = range.first; i < range.first + range.second; ++i) strong[i] = true;
    QString html;
    qsizetype i = 0;
    while (i < body.size()) {
      qsizetype j = i;
      while (j < body.size() && strong[j] == strong[i]) ++j;
      // Escaping comes after the split, since the ranges count units of the raw body and "&lt;" in
      // place of "<" would shift them. The line breaks come after the escaping, or their own tags
      // would show up as text.
      QString run = body.mid(i, j - i).toHtmlEscaped();
      run.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
      html += CollabWidgets::colored(run, strong[i] ? ThemeColors::textPrimary() : ThemeColors::textSecondary(),
                                     strong[i] ? 500 : 400);
      i = j;
    }
    return html;
  }

protected:
  // Entering and leaving both pass this row's id, so the model can tell which row a leave belongs
  // to when the pointer moves from one row to the next.
  void enterEvent(QEnterEvent *) override { m_model.setHovered(true, m_row.id); }
  void leaveEvent(QEvent *) override { m_model.setHovered(false, m_row.id); }
  void paintEvent(QPaintEvent *) override {
    // The tint is read from the model at paint time, unlike the delete button, whose visibility
    // was settled in the constructor.
    if (m_model.hoveredComment() != m_row.id) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    p.fillPath(path, ThemeColors::fillHover());
  }
  // A right click (or the menu key, at the row's corner) opens the sheet's menu for the comment.
  void contextMenuEvent(QContextMenuEvent *event) override {
    // A keyboard request has no meaningful pointer position, so the menu opens at (12, 10), the
    // same offset as the row's left and top margins, where the avatar begins.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(12, 10)) : event->globalPos();
    m_sheet.openRowMenu(m_row, at);
    event->accept();
  }

private:
  CommentsSheet &m_sheet;
  CommentsModel &m_model;
  // A copy, so clicks and the menu still have the full comment after the model has replaced its
  // thread.
  CommentsModel::CommentRow m_row;
  GhostButton *m_delete;
};

// One member offered by the mention picker: initial circle, name, and role at the end; the first
// row is tinted (it is marked, though no key picks it). Rows take no focus, so a pick leaves the
// keyboard in the composer.
class MentionCandidateRow final : public QAbstractButton {
public:
  // Name, role and colours are copied out of the member, so painting does not touch it again and
  // the row can outlive it. A member without a role gets an empty string, which takes no width.
  MentionCandidateRow(const Membership &member, bool first, QWidget *parent)
      : QAbstractButton(parent), m_name(member.displayName()), m_role(member.roleDisplayName().value_or(QString())), m_first(first),
        m_colors(avatarPalette()[size_t(qAbs(qHash(member.userID())) % avatarPalette().size())]) {
    setFixedHeight(40);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(qvtr("提及 %@", m_name));
    setAccessibleDescription(m_role);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_first) {
      QPainterPath path;
      path.addRoundedRect(QRectF(rect()), 6, 6);
      p.fillPath(path, ThemeColors::fillHover());
    }
    const QRectF circle(10, (height() - 26) / 2.0, 26, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(m_colors.fill.current());
    p.drawEllipse(circle);
    p.setPen(m_colors.letter.current());
    p.setFont(qvFont(11, QFont::Medium));
    p.drawText(circle, Qt::AlignCenter, Graphemes::first(m_name));
    const QFont roleFont = qvFont(12, QFont::Medium);
    const int roleWidth = QFontMetrics(roleFont).horizontalAdvance(m_role);
    // The role is measured first and the name gets the rest. In a row 430 wide with a role 40
    // wide, the role starts at 380; the circle ends at 36, so the name starts at 46 and is 380 -
    // 36 - 20 = 324 wide. It ends at 370, ten pixels before the role, and is elided if longer.
    const QRect roleRect(width() - 10 - roleWidth, 0, roleWidth, height());
    p.setFont(roleFont);
    p.setPen(ThemeColors::textTertiary());
    p.drawText(roleRect, Qt::AlignVCenter | Qt::AlignRight, m_role);
    QFont nameFont = qvFont(14, QFont::Medium);
    nameFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    p.setFont(nameFont);
    p.setPen(ThemeColors::textPrimary());
    const QRect nameRect(int(circle.right()) + 10, 0, roleRect.left() - int(circle.right()) - 20, height());
    p.drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(nameFont).elidedText(m_name, Qt::ElideRight, nameRect.width()));
  }

private:
  QString m_name;
  QString m_role;
  bool m_first;
  AvatarColors m_colors;
};

// The shot's picture, or the placeholder.
class Thumbnail final : public QWidget {
public:
  // This size also sets the size of a replacement, as setThumbnail() copies it from the widget it
  // replaces.
  explicit Thumbnail(QWidget *parent) : QWidget(parent) { setFixedSize(56, 32); }
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 6, 6);
    p.fillPath(path, ThemeColors::fillSelected());
    Symbols::draw(p, rect(), QStringLiteral("photo"), 14, ThemeColors::textTertiary());
  }
};

}  // namespace

// Shot and project may be null; their titles are then built from empty strings. Both titles are
// filled in here and rebuild() does not touch them. The model, alerts and menus are created with
// the sheet as parent, so the lambdas below can use them for as long as the sheet exists.
CommentsSheet::CommentsSheet(Shot *shot, Project *project, std::optional<QUuid> currentUser, BackendClient &client,
                             QWidget *parent)
    : QWidget(parent), m_model(new CommentsModel(shot, project, currentUser, client, this)),
      m_alerts(new AlertRequest(this)), m_menus(new ContextMenuController(this)) {
  setFixedSize(480, 600);
  auto *root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  auto *header = new QHBoxLayout;
  header->setContentsMargins(20, 12, 20, 12);
  header->setSpacing(14);
  m_thumbnail = new Thumbnail(this);
  header->addWidget(m_thumbnail);
  auto *titles = new QVBoxLayout;
  titles->setSpacing(1);
  m_title = text(qvtr("镜号 %@", shot ? shot->shotNumber() : QString()), 15, QFont::DemiBold, Role::textPrimary);
  m_projectName = text(project ? project->name() : QString(), 13, QFont::Medium, Role::textTertiary);
  titles->addWidget(m_title);
  titles->addWidget(m_projectName);
  header->addLayout(titles);
  header->addStretch(1);
  auto *closeButton = new GhostButton(ButtonLabel{QString(), QStringLiteral("xmark"), 14, qvFont(14, QFont::Medium), Role::textTertiary, 7, 28, 28});
  closeButton->setAccessibleName(qvtr("关闭"));
  connect(closeButton, &QAbstractButton::clicked, this, [this] { close(); });
  header->addWidget(closeButton);
  root->addLayout(header);
  root->addWidget(CollabWidgets::rule(0.7, this));

  m_countBar = new QWidget(this);
  root->addWidget(m_countBar);
  // Constructing the layout with the bar as parent installs it there. rebuildCountBar() casts the
  // bar's layout back to QHBoxLayout without a check, so the type must stay the same in both
  // places.
  new QHBoxLayout(m_countBar);
  m_countBar->layout()->setContentsMargins(20, 12, 20, 8);
  m_countBar->layout()->setSpacing(6);

  m_scroll = new QScrollArea(this);
  m_scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the comments
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(true);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_listHost = new QWidget;
  m_listHost->setAutoFillBackground(false);
  m_list = new QVBoxLayout(m_listHost);
  m_list->setContentsMargins(8, 0, 8, 8);
  m_list->setSpacing(2);
  m_scroll->setWidget(m_listHost);
  // QScrollArea::setWidget() switches the widget's background filling on, so it has to be switched
  // off again after that call. Otherwise the palette's background would cover the surface colour
  // painted by the sheet.
  m_listHost->setAutoFillBackground(false);
  m_scroll->viewport()->setAutoFillBackground(false);
  root->addWidget(m_scroll, 1);

  root->addWidget(CollabWidgets::rule(0.7, this));
  auto *composerArea = new QVBoxLayout;
  composerArea->setContentsMargins(20, 12, 20, 12);
  composerArea->setSpacing(8);
  m_picker = new QWidget(this);
  m_pickerRows = new QVBoxLayout(m_picker);
  m_pickerRows->setContentsMargins(5, 5, 5, 5);
  m_pickerRows->setSpacing(2);
  m_picker->hide();
  composerArea->addWidget(m_picker);
  auto *composer = new QWidget(this);
  auto *composerRow = new QHBoxLayout(composer);
  composerRow->setContentsMargins(11, 8, 10, 10);
  PlaceholderTextView::Config config;
  config.placeholder = qvtr("写评论…，输入 @ 提及成员");
  config.size = 14;
  config.lineSpacing = 3;
  config.minHeight = 50;
  m_editor = new PlaceholderTextView(config, composer);
  m_editor->setFrameShape(QFrame::NoFrame);
  m_editor->setFixedHeight(56);
  KitAccessibility::suggestName(m_editor, config.placeholder, KitAccessibility::Source::placeholder);
  // Typing goes to the model first. When the model answers with draftChanged, syncComposer() finds
  // the same text in the editor and leaves the caret alone, which ends the round trip.
  m_editor->onTextChanged = [this](const QString &t) { m_model->setDraft(t); };
  composerRow->addWidget(m_editor, 1);
  m_send = new PrimaryButton(ButtonLabel{QString(), QStringLiteral("arrow.up"), 14, qvFont(14, QFont::Medium), Role::onAccent, 7, 28, 28});
  m_send->setAccessibleName(qvtr("发送"));
  connect(m_send, &QAbstractButton::clicked, this, [this] { m_model->send(); });
  composerRow->addWidget(m_send, 0, Qt::AlignBottom);
  // paintEvent() finds the composer by this name to draw its rounded field, so the two strings
  // must match.
  composer->setObjectName(QStringLiteral("composer"));
  composerArea->addWidget(composer);
  m_sendError = text(QString(), 12, QFont::Normal, Role::danger);
  m_sendError->hide();
  composerArea->addWidget(m_sendError);
  root->addLayout(composerArea);

  connect(m_model, &CommentsModel::changed, this, [this] { rebuild(); });
  // Keystrokes take this narrower path so that the comment rows are not recreated while the user
  // types.
  connect(m_model, &CommentsModel::draftChanged, this, [this] {
    syncComposer();
    rebuildPicker();
  });
  // The rows' HTML has the theme's colours written into it, so a repaint alone would leave old
  // colours in the text; the rows have to be built anew.
  connect(&Theme::instance(), &Theme::changed, this, [this] { rebuild(); });
  // Comes last because it uses the bar, list, picker, editor, send button and error label created
  // above.
  rebuild();
}

CommentsSheet::~CommentsSheet() = default;

// Takes over the given widget as a child and gives it the size of the one it replaces. A null
// pointer keeps the current picture.
void CommentsSheet::setThumbnail(QWidget *view) {
  if (!view) return;
  view->setParent(this);
  view->setFixedSize(m_thumbnail->size());
  // The swap must happen before the old widget is deleted, because replaceWidget() looks for it,
  // also in nested layouts such as the header. It returns the old layout item, which the caller
  // has to delete; the widget itself is freed separately on the next line.
  delete layout()->replaceWidget(m_thumbnail, view);
  delete m_thumbnail;
  m_thumbnail = view;
}

// Hides QWidget::close() for calls made through this class. It neither hides nor destroys the
// sheet but leaves that to the onClose callback; without one, nothing happens.
void CommentsSheet::close() {
  if (onClose) onClose();
}

// A widget is shown anew each time it was hidden, so the flag keeps the load to the first show.
void CommentsSheet::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (!m_loadedOnce) {
    m_loadedOnce = true;
    m_model->load();
  }
}

// Draws the boxes behind the composer and the picker, which are plain widgets. Their geometry()
// can be used unchanged because both are direct children of the sheet. The picker's shadow reaches
// beyond its own rectangle, so it has to be painted here, on the parent.
void CommentsSheet::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::surface());
  // The composer's rounded field.
  if (auto *composer = findChild<QWidget *>(QStringLiteral("composer"))) {
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset keeps the border inside the composer's rectangle: a pen 0.75 wide
    // extends 0.375 to each side of the path.
    path.addRoundedRect(QRectF(composer->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.fillPath(path, ThemeColors::surface());
    p.setPen(QPen(ThemeColors::border(), 0.75));
    p.drawPath(path);
  }
  if (m_picker->isVisible()) {
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(m_picker->geometry()), 10, 10);
    for (const ShadowSpec &shadow : {ShadowSpec{QColor(0, 0, 0, 26), 12, QPointF(0, 8)}, ShadowSpec{QColor(0, 0, 0, 13), 1.5, QPointF(0, 1)}})
      KitPaint::paintShadow(p, QRectF(m_picker->geometry()), 10, shadow);
    p.fillPath(path, ThemeColors::surface());
    p.setPen(QPen(ThemeColors::border(), 0.5));
    p.drawPath(path);
  }
}

// May run at any change of the model, so each step derives its part from the model's current state
// and can be repeated. showAlerts() relies on its own flags for that, as an alert must not be
// presented twice.
void CommentsSheet::rebuild() {
  rebuildCountBar();
  rebuildList();
  rebuildPicker();
  syncComposer();
  showAlerts();
  update();
}

void CommentsSheet::rebuildCountBar() {
  auto *row = static_cast<QHBoxLayout *>(m_countBar->layout());
  CollabWidgets::clear(row);
  row->addWidget(text(qvtr("评论"), 15, QFont::DemiBold, Role::textPrimary));
  // The number is left out during a load that has nothing to show yet, so no 0 appears beside the
  // spinner. It counts visible comments: 12 in the thread with 3 from blocked authors shows 9.
  if (!(m_model->isLoading() && m_model->comments().isEmpty()))
    row->addWidget(text(QString::number(m_model->visibleComments().size()), 13, QFont::Normal, Role::textTertiary));
  row->addStretch(1);
  if (!m_model->blockedUsers().isEmpty()) {
    auto *manager = new GhostButton(ButtonLabel{qvtr("已屏蔽 %lld", qint64(m_model->blockedUsers().size())),
                                                QStringLiteral("person.slash"), 11, qvFont(12, QFont::Medium),
                                                Role::textTertiary, 6, 22},
                                    m_countBar);
    manager->setObjectName(QStringLiteral("blockedManager"));
    manager->setToolTip(qvtr("管理已屏蔽用户"));
    KitAccessibility::setTip(manager, qvtr("管理已屏蔽用户"));
    // The menu is put together at the click, so it lists the users blocked at that moment.
    connect(manager, &QAbstractButton::clicked, this, [this, manager] {
      m_menus->present(blockedMenu(), QRect(manager->mapToGlobal(QPoint(0, 0)), manager->size()), false, 4, window());
    });
    row->addWidget(manager);
  }
}

// Turns the entries the model allows for this comment into menu actions, in the model's order. The
// actions capture the model and copies of the data, not the row widget, which a rebuild can
// replace while the menu is open.
QList<MenuEntry> CommentsSheet::rowMenu(const ShotCommentSync::CommentRow &row) const {
  QList<MenuEntry> entries;
  CommentsModel *model = m_model;
  for (CommentsModel::MenuEntry entry : m_model->rowMenuEntries(row)) {
    switch (entry) {
      case CommentsModel::MenuEntry::remove: {
        MenuEntry remove = MenuEntry::makeAction(qvtr("删除评论"), [model, row] { model->remove(row); });
        remove.destructive = true;
        entries.append(remove);
        break;
      }
      case CommentsModel::MenuEntry::report:
        // Nothing is sent yet: this sets the target, and showAlerts() asks for the reason when it
        // next finds one.
        entries.append(MenuEntry::makeAction(qvtr("举报评论"), [model, row] { model->setReportTarget(row); }));
        break;
      case CommentsModel::MenuEntry::block: {
        // Relies on rowMenuEntries() offering block just for comments with an author id, since
        // reading an empty optional is undefined behaviour.
        const QUuid author = *row.author_id;
        MenuEntry block = MenuEntry::makeAction(qvtr("屏蔽此人"), [model, author] { model->block(author); });
        block.destructive = true;
        entries.append(block);
        break;
      }
    }
  }
  return entries;
}

QList<MenuEntry> CommentsSheet::blockedMenu() const {
  QList<MenuEntry> entries;
  CommentsModel *model = m_model;
  for (const QUuid &user : m_model->blockedUsersInOrder())
    entries.append(MenuEntry::makeAction(qvtr("取消屏蔽 · %@", m_model->blockedUserName(user)),
                                         [model, user] { model->unblock(user); }));
  return entries;
}

void CommentsSheet::openRowMenu(const ShotCommentSync::CommentRow &row, const QPoint &global) {
  m_menus->presentAtPoint(rowMenu(row), global, window());
}

void CommentsSheet::rebuildList() {
  CollabWidgets::clear(m_list);
  const auto &comments = m_model->comments();
  // The spinner is for a load with no comments at hand. If there are some already, they stay on
  // screen while a reload runs.
  if (m_model->isLoading() && comments.isEmpty()) {
    m_list->addSpacing(40);
    auto *spinner = new KitSpinner(16, Role::textTertiary, m_listHost);
    spinner->setObjectName(QStringLiteral("commentsLoading"));
    m_list->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (!comments.isEmpty()) {
    const auto shown = m_model->visibleComments();
    for (const auto &row : shown) m_list->addWidget(new CommentRowView(*this, row, m_listHost));
  } else {
    m_list->addSpacing(60);
    m_list->addWidget(text(qvtr("还没有评论，开始批注吧"), 13, QFont::Medium, Role::textTertiary), 0, Qt::AlignHCenter);
  }
  // Takes up the spare height, so a short thread stays at the top instead of being spread over the
  // area.
  m_list->addStretch(1);
}

// Shows at most four candidates, in the model's order, and hides the picker when there are none.
// Both paths end in update() because the sheet itself paints the picker's box and shadow.
void CommentsSheet::rebuildPicker() {
  CollabWidgets::clear(m_pickerRows);
  const QList<Membership *> candidates = m_model->mentionCandidates();
  if (candidates.isEmpty()) {
    m_picker->hide();
    update();
    return;
  }
  auto *header = text(qvtr("提及成员"), 12, QFont::Normal, Role::textTertiary);
  header->setContentsMargins(10, 4, 10, 2);
  m_pickerRows->addWidget(header);
  for (int i = 0; i < candidates.size() && i < 4; ++i) {
    Membership *member = candidates[i];
    auto *button = new MentionCandidateRow(*member, i == 0, m_picker);
    // The member may be deleted between building the row and the click; the guard is then null and
    // the pick is ignored.
    QPointer<Membership> guard(member);
    connect(button, &QAbstractButton::clicked, this, [this, guard] {
      if (!guard) return;
      m_model->insertMention(guard);
      m_editor->setFocus(Qt::OtherFocusReason);
    });
    m_pickerRows->addWidget(button);
  }
  m_picker->show();
  update();
}

// Brings the editor, the send button and the error label in line with the model. It is safe to
// call repeatedly, since the editor is written just when its text differs.
void CommentsSheet::syncComposer() {
  const QString draft = m_model->draft();
  // Text still being composed by an input method is not overwritten, as replacing the document
  // would break off the composition.
  if (m_editor->toPlainText() != draft && !m_editor->hasMarkedText()) {
    // The model changed the draft (a pick, a send): written even while the editor has focus, with
    // the caret after the text, so the next key goes on from there.
    QTextCursor all(m_editor->document());
    // Replacing the selection inside one edit block makes a single undo step and keeps the undo
    // history, which setPlainText() would clear.
    all.select(QTextCursor::Document);
    all.beginEditBlock();
    all.insertText(draft);
    all.endEditBlock();
    QTextCursor end(m_editor->document());
    end.movePosition(QTextCursor::End);
    m_editor->setTextCursor(end);
  }
  const bool empty = m_model->draft().trimmed().isEmpty();
  // A draft of spaces or line breaks counts as empty. While a send is running the button is
  // disabled but keeps full opacity, as the fading below depends on the draft alone.
  m_send->setEnabled(!empty && !m_model->isSending());
  // The effect is created on the first call and reused later; the button owns it once it is set.
  auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_send->graphicsEffect());
  if (!effect) {
    effect = new QGraphicsOpacityEffect(m_send);
    m_send->setGraphicsEffect(effect);
  }
  effect->setOpacity(empty ? 0.45 : 1.0);
  m_sendError->setText(m_model->sendError());
  m_sendError->setVisible(!m_model->sendError().isEmpty());
}

// Presents what the model asks for: first a report's choice of reasons, otherwise a moderation
// notice. As rebuild() calls this on each change, the two flags stop an alert already on screen
// from being presented again. A notice that arrives during a report waits for a later call.
void CommentsSheet::showAlerts() {
  const auto target = m_model->reportTarget();
  if (target && !m_reportShown) {
    m_reportShown = true;
    CommentsModel *model = m_model;
    // The id is copied because the target is cleared on dismissal, while the chosen action needs
    // just the id.
    const QUuid id = target->id;
    QList<AlertAction> actions;
    // The list holds untranslated literals, which live as long as the program, so capturing the
    // pointer is fine. They are translated for the button and again at the click, so report()
    // receives the translated text.
    for (const char *reason : {QV_TR_NOOP("垃圾信息"), QV_TR_NOOP("骚扰或辱骂"), QV_TR_NOOP("其他不当内容")})
      actions.append({qvtr(reason), AlertAction::Role::normal, [model, id, reason] { model->report(id, qvtr(reason)); }});
    actions.append({qvtr("取消"), AlertAction::Role::cancel, {}});
    m_alerts->onDismissed = [this] {
      // The flag is lowered before the model is told: if that call emits changed, rebuild()
      // returns here at once, and a waiting notice can be shown only when the flag is down.
      m_reportShown = false;
      m_model->setReportTarget(std::nullopt);
    };
    m_alerts->present(qvtr("举报这条评论"), qvtr("举报将通知项目所有者处理；明显违规的内容会在 24 小时内被移除。"), actions);
    return;
  }
  const auto notice = m_model->moderationNotice();
  if (notice && !m_noticeShown && !m_reportShown) {
    m_noticeShown = true;
    m_alerts->onDismissed = [this] {
      m_noticeShown = false;
      m_model->clearModerationNotice();
    };
    m_alerts->presentMessage(qvtr("评论"), *notice, qvtr("好"));
  }
}

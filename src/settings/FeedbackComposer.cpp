/*
 * Collects a category, a title and a description, sends them to the backend, and shows a thank-you
 * face on success. Edits are written into m_draft and followed by refresh(), which sets the face,
 * the hint and the enabled state from m_draft, m_busy and m_done. submit() takes the parameters
 * from the draft and hands them to the coroutine send(), which returns to the form with an error
 * or sets m_done. m_generation ties a running submission to the form that started it, so that
 * reset() can disown a late answer.
 */
#include "settings/FeedbackComposer.h"

#include "backend/BackendClient.h"
#include "platform/Graphemes.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/PlaceholderTextView.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsGroup.h"
#include "ui/SettingsRow.h"
#include "ui/SettingsSegmented.h"
#include "ui/Symbols.h"
#include "ui/TextField.h"
#include "ui/TextFieldChrome.h"
#include "ui/Tokens.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QtMath>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int kTitleWidth = 320;
constexpr int kDetailsMinHeight = 170;
constexpr int kThanksSpacing = 10;
constexpr int kDetailsSpacing = 3;
constexpr int kDetailsPadding = 14;
// The description editor: 8 inside a radius-8 box with a fixed border.
const TextFieldChrome::Look kDetailsLook{.paddingH = 8, .paddingV = 8, .radius = 8};
constexpr int kSubmitGap = 14;  // above the submit row

// Kept as untranslated keys; qvtr() makes the shown text at each use. The first entry is special:
// it is the initial choice, and refresh() picks the hint by comparing with it.
const char *kCategories[] = {QV_TR_NOOP("问题反馈"), QV_TR_NOOP("功能建议"), QV_TR_NOOP("体验改进")};

KitLabel *label(const QString &text, qreal size, ThemeColors::Role role, QFont::Weight weight = QFont::Normal) {
  auto *l = new KitLabel(text, qvFont(size, weight), role);
  l->setWordWrap(true);
  return l;
}

// A symbol in a theme colour, redrawn in the colours of the current appearance.
class SymbolMark final : public QWidget {
public:
  SymbolMark(QString name, qreal pt, ThemeColors::Role role) : m_name(std::move(name)), m_pt(pt), m_role(role) {
    // Rounded up, so that a fractional point size still fits: 12.5 would give a 13 by 13 widget.
    setFixedSize(qCeil(pt), qCeil(pt));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Symbols::draw(p, QRectF(rect()), m_name, m_pt, ThemeColors::color(m_role));
  }

private:
  QString m_name;
  qreal m_pt;
  ThemeColors::Role m_role;
};

}  // namespace

FeedbackComposer::FeedbackComposer(BackendClient *client, QString version, QWidget *parent)
    : QWidget(parent), m_client(client), m_version(std::move(version)) {
  // The first category is sent as its key in every language; a picked one as its shown text.
  m_draft.category = QString::fromUtf8(kCategories[0]);
  m_faces = new QStackedLayout(this);

  auto *form = new QWidget;
  auto *v = new QVBoxLayout(form);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  v->addWidget(label(qvtr("遇到问题，或有让创作更顺手的想法，都可以告诉我们。"), 12.5, ThemeColors::Role::textSecondary));
  v->addSpacing(Tokens::Space::md);

  m_group = new QWidget;
  auto *gv = new QVBoxLayout(m_group);
  gv->setContentsMargins(0, 0, 0, 0);
  QList<SettingsSegmented::Option> options;
  // Value and caption are the same translated text, so a picked option reaches the draft as the
  // text the user saw.
  for (const char *c : kCategories) options.append({qvtr(c), qvtr(c)});
  m_category = new SettingsSegmented(options, qvtr(kCategories[0]));
  m_category->setAccessibleName(qvtr("反馈类型"));
  m_category->onSelectionChanged = [this](const QVariant &value) {
    m_draft.category = value.toString();
    refresh();
  };
  gv->addWidget(new SettingsRow(qvtr("反馈类型"), m_category));
  m_title = new TextField({qvtr("用一句话描述"), Tokens::Type::secondary});
  m_title->setFixedWidth(kTitleWidth);
  // Setting the shortened text emits textChanged again. With 165 plain letters the outer call sets
  // the first 160, the nested call finds nothing to cut and stores them, and the outer call then
  // stores the same 160, so the recursion ends after one step.
  connect(m_title, &QLineEdit::textChanged, this, [this](const QString &text) {
    const QString cut = Graphemes::first(text, FeedbackDraft::kTitleLimit);
    if (cut != text) m_title->setText(cut);
    m_draft.title = cut;
    refresh();
  });
  gv->addWidget(new SettingsRow(qvtr("标题"), TextFieldChrome::settingsField(m_title)));
  // The description: its label, the hint and the editor 8 below it, 14 above and below the block.
  auto *details = new QVBoxLayout;
  details->setContentsMargins(0, kDetailsPadding, 0, kDetailsPadding);
  details->setSpacing(kDetailsSpacing);
  gv->addLayout(details);
  auto *detailsLabel = label(qvtr("详细描述"), 13.5, ThemeColors::Role::textPrimary);
  details->addWidget(detailsLabel);
  m_hint = label(QString(), Tokens::Type::small, ThemeColors::Role::textTertiary);
  details->addWidget(m_hint);
  // The layout's own spacing already puts 3 between the hint and the editor, so the remainder is
  // added here: 8 - 3 = 5.
  details->addSpacing(Tokens::Space::md - kDetailsSpacing);
  PlaceholderTextView::Config config;
  config.size = Tokens::Type::secondary;
  config.minHeight = kDetailsMinHeight;
  m_details = new PlaceholderTextView(config);
  m_details->setMinimumHeight(kDetailsMinHeight);
  detailsLabel->setBuddy(m_details);
  m_details->setAccessibleName(qvtr("详细描述"));
  // The draft is given the cut text directly, so it keeps to the limit whether or not replacing
  // the editor's text is reported back here.
  m_details->onTextChanged = [this](const QString &text) {
    const QString cut = Graphemes::first(text, FeedbackDraft::kDetailsLimit);
    if (cut != text) m_details->setPlainText(cut);
    m_draft.details = cut;
    refresh();
  };
  details->addWidget(new TextFieldChrome(m_details, TextFieldChrome::FocusBorder::fixed, kDetailsLook));
  v->addWidget(new SettingsGroup(QString(), m_group));

  v->addWidget(label(qvtr("请勿填写密码或敏感项目资料。反馈将关联当前Velmora账号，并附带 %@ %@ 版本信息，仅供管理员跟进。",
                          QStringLiteral("Mac"), m_version),
                     Tokens::Type::small, ThemeColors::Role::textTertiary));
  m_error = label(QString(), Tokens::Type::small, ThemeColors::Role::danger);
  m_error->hide();
  m_error->setContentsMargins(0, Tokens::Space::md, 0, 0);  // 8 below the note, only while shown
  v->addWidget(m_error);
  v->addSpacing(kSubmitGap);
  auto *row = new QHBoxLayout;
  row->addStretch(1);
  m_submit = new SettingsButton(qvtr("提交反馈"), {}, true);
  connect(m_submit, &QAbstractButton::clicked, this, &FeedbackComposer::submit);
  row->addWidget(m_submit);
  v->addLayout(row);
  v->addStretch(1);
  m_faces->addWidget(form);

  auto *thanks = new QWidget;
  auto *tv = new QVBoxLayout(thanks);
  tv->setContentsMargins(0, 0, 0, 0);
  tv->setSpacing(kThanksSpacing);
  tv->addWidget(new SymbolMark(QStringLiteral("checkmark.circle"), 26, ThemeColors::Role::textSecondary));
  tv->addWidget(label(qvtr("反馈已收到"), Tokens::Type::title, ThemeColors::Role::textPrimary, QFont::DemiBold));
  tv->addWidget(label(qvtr("谢谢你帮助Velmora变得更好。我们会在后台查看并跟进。"), 12.5, ThemeColors::Role::textSecondary));
  auto *again = new SettingsButton(qvtr("再写一条"));
  connect(again, &QAbstractButton::clicked, this, &FeedbackComposer::startOver);
  tv->addSpacing(Tokens::Space::sm);
  tv->addWidget(again, 0, Qt::AlignLeft);
  tv->addStretch(1);
  // The order of the two addWidget() calls on m_faces matters: refresh() selects the form as index
  // 0 and this face as index 1.
  m_faces->addWidget(thanks);
  refresh();
}

QWidget *FeedbackComposer::detailsEditor() const { return m_details; }

// Runs the change handler by hand, so the limit and the draft are up to date on return even if
// setPlainText() does not report the change.
void FeedbackComposer::setDetails(const QString &text) {
  m_details->setPlainText(text);
  if (m_details->onTextChanged) m_details->onTextChanged(m_details->toPlainText());
}

// isHidden() tells whether the label itself was hidden, so an error is also reported while the
// section is not on screen. A hidden label keeps its old text, which is why the text alone is not
// enough.
QString FeedbackComposer::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

void FeedbackComposer::refresh() {
  m_faces->setCurrentIndex(m_done ? 1 : 0);
  // Both forms are compared because the draft starts with the untranslated key but holds the
  // translated text after a pick.
  const bool problem = m_draft.category == QLatin1String(kCategories[0]) || m_draft.category == qvtr(kCategories[0]);
  m_hint->setText(problem ? qvtr("在哪个页面、进行了什么操作？预期结果和实际情况分别是什么？")
                          : qvtr("你希望如何改进？它会帮助你完成什么？"));
  // Locks category, title and description together while sending, so the user cannot edit the form
  // away from what was sent.
  m_group->setEnabled(!m_busy);
  m_submit->setText(m_busy ? qvtr("正在提交…") : qvtr("提交反馈"));
  m_submit->setBusy(m_busy);
  m_submit->setEnabled(!m_busy && m_draft.canSubmit());
}

void FeedbackComposer::submit() {
  // Has to come before beginAttempt(), which may change the request id and records the payload as
  // the last attempt.
  if (m_busy || !m_draft.canSubmit()) return;
  const QJsonObject params = m_draft.beginAttempt(m_version);
  m_busy = true;
  m_error->hide();
  refresh();
  // The task is not kept: the coroutine starts at once and carries on by itself, reporting back
  // through the QPointer.
  send(QPointer<FeedbackComposer>(this), m_client, params, m_generation);
}

// Static and with parameters by value, because the composer may be deleted while the call is
// awaited; the coroutine holds its own copies and reaches the form through self alone.
QCoro::Task<> FeedbackComposer::send(QPointer<FeedbackComposer> self, QPointer<BackendClient> client, QJsonObject params,
                                     int generation) {
  std::exception_ptr failure;
  try {
    if (!client) throw BackendError::notSignedIn();
    const QString procedure = QStringLiteral("submit_feedback");
    QCoro::Task<QJsonValue> call = client->rpc(procedure, params);
    co_await call;
  } catch (...) {
    // The failure is stored rather than handled here, so that success and failure both pass the
    // check below before the form is touched.
    failure = std::current_exception();
  }
  if (!self || self->m_generation != generation) co_return;  // the form was started over meanwhile
  self->m_busy = false;
  if (failure) {
    self->m_error->setText(FeedbackDraft::failureText(failure));
    self->m_error->show();
  } else {
    self->m_done = true;
  }
  self->refresh();
}

// The category stays selected in both the draft and the control. The generation is left alone,
// since the button for this sits on the face shown after a submission has ended.
void FeedbackComposer::startOver() {
  m_draft.startOver();
  m_done = false;
  m_title->clear();
  m_details->clear();
  m_error->hide();
  refresh();
}

void FeedbackComposer::reset() {
  // A submission started at generation 0 finds 1 here when it answers and leaves without touching
  // the form. Without this step it could clear m_busy for a newer submission or bring up the
  // thank-you face over an empty form.
  ++m_generation;
  // A new draft also brings a new request id and no last attempt, so the next submission is not
  // taken as a retry of an abandoned one.
  m_draft = FeedbackDraft();
  m_draft.category = QString::fromUtf8(kCategories[0]);
  m_busy = false;
  m_done = false;
  m_category->setSelection(qvtr(kCategories[0]));
  m_title->clear();
  m_details->clear();
  m_error->hide();
  refresh();
}

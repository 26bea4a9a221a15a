// The script page beside the same editor unstyled, in one run, paired and alternated:
// - opening a 10,000-line script: the page selects the document (its editor takes the text and
//   styles the lines shown at once, the rest in slices over later turns of the event loop) beside
//   QTextEdit::setPlainText of the same text, both until the end of the editor's first paint (the
//   first frame), until painted after a turn and a repaint, and until wholly laid out (on
//   the page's side: and wholly styled, the event loop running until the last slice is done), with
//   the longest turn of the event loop on the page's side while it styles, and the GUI thread's CPU
//   time until wholly laid out;
// - one keystroke in the middle of that script, until the event loop is quiet again, and the
//   debounced save that follows a burst of them.
// The bare editor is a QTextEdit with the script view's geometry and the font its body lines are
// styled in (family and size: the view's own widget font is not what its lines show): the same
// viewport, text column and margins, so both lay out the same lines. Prints medians and ratios.
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "richtext/RichTextFonts.h"
#include "richtext/ScriptMarkdown.h"
#include "script/ProjectScriptUtils.h"
#include "script/ScriptDraftEditor.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptPage.h"
#include "script/ScriptTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextEdit>
#include <QTextFrame>
#include <algorithm>
#include <ctime>
#include <sqlite3.h>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QString script(int lines) {
  static const char *kinds[] = {
      "# 第 %1 场 内景 咖啡馆 日",
      "小林推门进来，**环顾四周**，在靠窗的位置坐下。服务员 *微笑着* 走近。",
      "- 道具：咖啡杯、[旧报纸]{orange bg-yellow}、雨伞",
      "> 旁白：那天的雨一直没有停。",
      "1. 镜头推近 `CU` 小林的手",
      "- [x] 确认场地 ~~周二~~ 周三",
      "小林：你来晚了。__我等了很久。__ 见 [分镜](shot-%1)",
      "",
      "## 第 %1 段",
      "普通的一行描述文字，没有任何标记，只是很长的一段句子，用来占据宽度和测试换行。",
  };
  QStringList out;
  for (int i = 0; i < lines; ++i) {
    const QString line = QString::fromUtf8(kinds[i % 10]);
    out << (line.contains(QLatin1String("%1")) ? line.arg(i) : line);
  }
  return out.join(QLatin1Char('\n'));
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double timeMs(const std::function<void()> &work) {
  QElapsedTimer t;
  t.start();
  work();
  return double(t.nsecsElapsed()) / 1e6;
}

// CPU time of the calling (GUI) thread.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The time from `since` to the end of a widget's next paint, as the first frame of an open.
class NextPaint : public QObject {
public:
  explicit NextPaint(QWidget *widget) : m_widget(widget) {}
  void arm(const QElapsedTimer *since) {
    m_since = since;
    m_ms = -1;
    m_widget->installEventFilter(this);
  }
  // Negative when the widget has not painted since arm().
  double ms() {
    m_widget->removeEventFilter(this);
    return m_ms;
  }
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched != m_widget || event->type() != QEvent::Paint) return false;
    m_widget->removeEventFilter(this);
    QCoreApplication::sendEvent(m_widget, event);  // the paint itself, then the time
    m_ms = double(m_since->nsecsElapsed()) / 1e6;
    return true;
  }

private:
  QWidget *m_widget;
  const QElapsedTimer *m_since = nullptr;
  double m_ms = -1;
};

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString text = script(10000);
  const QString shortText = script(20);
  const bool keystrokeOnly = qEnvironmentVariableIsSet("QV_BENCH_KEYSTROKE_ONLY");

  auto store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
  Project *project = context.insert(std::make_unique<Project>(QStringLiteral("基准"), ProjectType::ad,
                                                              ProjectOrientation::landscape, QString(), std::nullopt,
                                                              QDateTime::currentDateTimeUtc()));
  const QDateTime now = QDateTime::currentDateTimeUtc();
  auto *shortDoc = context.insert(
      std::make_unique<ProjectScript>(QUuid::createUuid(), QStringLiteral("短稿"), shortText, 0, now));
  shortDoc->setProject(project);
  auto *doc = context.insert(
      std::make_unique<ProjectScript>(QUuid::createUuid(), QStringLiteral("长剧本"), text, 1, now));
  doc->setProject(project);
  context.save();
  ScriptDraftSession *session = ScriptDraftSession::session(project, true);
  session->select(shortDoc->id());

  ScriptViewHost host;
  host.canEdit = true;
  host.demoMode = true;
  ScriptPage page(project, host);
  page.resize(1200, 800);
  page.show();
  settle();
  auto pageView = [&] { return page.findChild<ScriptTextView *>(); };

  // The same editor unstyled: the script view's viewport, font, column and margins.
  QTextEdit bare;
  bare.setAcceptRichText(false);
  bare.setFrameShape(QFrame::NoFrame);
  bare.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  bare.document()->setDocumentMargin(0);
  bare.setFont(RichTextFonts::systemFont(pageView()->fontSize()));
  bare.resize(pageView()->size());
  bare.document()->rootFrame()->setFrameFormat(pageView()->document()->rootFrame()->frameFormat());
  bare.setPlainText(shortText);
  bare.show();
  settle();

  // Opening: painted (the first frame the user sees: the work, one turn of the event loop and a
  // paint) and wholly laid out.
  // The first frame: from the open to the end of the editor's first paint after it.
  std::vector<double> oursFirstFrame, bareFirstFrame, oursPainted, oursLaidOut, barePainted, bareLaidOut, oursLongestTurn;
  // The GUI thread's CPU time until wholly laid out: steadier than the wall time on a busy machine.
  std::vector<double> oursLaidOutCpu, bareLaidOutCpu;
  NextPaint barePaint(bare.viewport());
  auto openOurs = [&] {
    const double cpu = threadCpuMs();
    QElapsedTimer t;
    t.start();
    session->select(doc->id());
    NextPaint paint(pageView()->viewport());  // the page's view may be new
    paint.arm(&t);
    QApplication::processEvents();
    ScriptTextView *view = pageView();
    view->viewport()->repaint();
    oursPainted.push_back(double(t.nsecsElapsed()) / 1e6);
    oursFirstFrame.push_back(paint.ms() < 0 ? oursPainted.back() : paint.ms());
    double longest = 0;
    while (view->markdown()->stylingPending()) longest = std::max(longest, timeMs([] { QApplication::processEvents(); }));
    oursLongestTurn.push_back(longest);
    view->document()->documentLayout()->documentSize();
    oursLaidOut.push_back(double(t.nsecsElapsed()) / 1e6);
    oursLaidOutCpu.push_back(threadCpuMs() - cpu);
    session->select(shortDoc->id());
    settle();
  };
  auto openBare = [&] {
    const double cpu = threadCpuMs();
    QElapsedTimer t;
    t.start();
    barePaint.arm(&t);
    bare.setPlainText(text);
    QApplication::processEvents();
    bare.viewport()->repaint();
    barePainted.push_back(double(t.nsecsElapsed()) / 1e6);
    bareFirstFrame.push_back(barePaint.ms() < 0 ? barePainted.back() : barePaint.ms());
    bare.document()->documentLayout()->documentSize();
    bareLaidOut.push_back(double(t.nsecsElapsed()) / 1e6);
    bareLaidOutCpu.push_back(threadCpuMs() - cpu);
    bare.setPlainText(shortText);
    settle();
  };
  const int rounds = keystrokeOnly ? 1 : 10;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      openBare();
      openOurs();
    } else {
      openOurs();
      openBare();
    }
  }
  std::printf("open 10,000 lines, first frame: script page %.1f ms, QTextEdit::setPlainText %.1f ms, ratio %.2fx\n",
              median(oursFirstFrame), median(bareFirstFrame), median(oursFirstFrame) / median(bareFirstFrame));
  std::printf("open 10,000 lines, painted after one turn of the event loop and a repaint: script page %.1f ms, "
              "QTextEdit::setPlainText %.1f ms, ratio %.2fx\n",
              median(oursPainted), median(barePainted), median(oursPainted) / median(barePainted));
  // Each round's pair ran back to back: the median of their ratios is steadier on a busy machine.
  std::vector<double> pairRatios;
  for (size_t i = 0; i < oursLaidOut.size() && i < bareLaidOut.size(); ++i) pairRatios.push_back(oursLaidOut[i] / bareLaidOut[i]);
  std::printf("open 10,000 lines, laid out: script page %.1f ms, QTextEdit::setPlainText %.1f ms, ratio %.2fx "
              "(paired %.2fx) (aim 2)\n",
              median(oursLaidOut), median(bareLaidOut), median(oursLaidOut) / median(bareLaidOut), median(pairRatios));

  std::printf("open 10,000 lines, laid out, GUI-thread CPU: script page %.1f ms, QTextEdit::setPlainText %.1f ms, "
              "ratio %.2fx\n",
              median(oursLaidOutCpu), median(bareLaidOutCpu), median(oursLaidOutCpu) / median(bareLaidOutCpu));
  std::printf("open 10,000 lines, longest turn of the event loop while the page styles the rest: %.1f ms (rounds %.1f-%.1f)\n",
              median(oursLongestTurn), *std::min_element(oursLongestTurn.begin(), oursLongestTurn.end()),
              *std::max_element(oursLongestTurn.begin(), oursLongestTurn.end()));

  std::printf("character count of the same text: %.1f ms\n",
              timeMs([&] { ProjectScriptUtils::characterCount(text + QStringLiteral("x")); }));

  // One keystroke in the middle of the text, until the event loop is quiet again.
  session->select(doc->id());
  settle();
  ScriptTextView *view = pageView();
  while (view->markdown()->stylingPending()) QApplication::processEvents();
  QTextCursor cursor = view->textCursor();
  cursor.setPosition(view->document()->characterCount() / 2);
  view->setTextCursor(cursor);
  view->document()->documentLayout()->documentSize();
  bare.setPlainText(text);
  QTextCursor bareCursor = bare.textCursor();
  bareCursor.setPosition(bare.document()->characterCount() / 2);
  bare.setTextCursor(bareCursor);
  bare.document()->documentLayout()->documentSize();
  settle();

  // Each window is made active and its editor focused before its keystrokes, as when a person
  // types: the offscreen platform activates every window it shows, and a page whose editor has
  // lost the focus takes the session's text back into the view on every change.
  auto focus = [](QWidget *window, QWidget *editor) {
    QApplication::setActiveWindow(window);
    editor->setFocus();
    settle();
  };
  // Keystrokes come in bursts of ten, alternating between the two editors (the order swapped every
  // other pair of bursts), each burst after its window is made active, so both meet the same
  // machine load. After each burst the page's debounced save runs before the focus moves on (its
  // GUI-thread CPU from the last keystroke to the save's end), beside the bare editor's text written
  // to a SQLite row as plainly as a save can be.
  std::vector<double> ours, plain, oursSave, plainSave;
  sqlite3 *bareStore = nullptr;
  sqlite3_open(":memory:", &bareStore);
  sqlite3_exec(bareStore, "CREATE TABLE script (id INTEGER PRIMARY KEY, content TEXT); INSERT INTO script VALUES (1, '')",
               nullptr, nullptr, nullptr);
  const int bursts = keystrokeOnly ? 20 : 6;
  constexpr int kBurst = 10;
  bool typedWithFocus = true;
  auto typeOurs = [&] {
    focus(&page, view);
    for (int k = 0; k < kBurst; ++k) {
      ours.push_back(timeMs([&] {
        QTest::keyClick(view, Qt::Key_A);
        settle();
      }));
      typedWithFocus = typedWithFocus && view->hasFocus();
    }
    const double cpu = threadCpuMs();
    while (session->saveScheduled()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settle();
    oursSave.push_back(threadCpuMs() - cpu);
  };
  auto typePlain = [&] {
    focus(&bare, &bare);
    for (int k = 0; k < kBurst; ++k) {
      plain.push_back(timeMs([&] {
        QTest::keyClick(&bare, Qt::Key_A);
        settle();
      }));
    }
    const double cpu = threadCpuMs();
    const QByteArray content = bare.toPlainText().toUtf8();
    sqlite3_stmt *update = nullptr;
    sqlite3_prepare_v2(bareStore, "UPDATE script SET content = ? WHERE id = 1", -1, &update, nullptr);
    sqlite3_bind_text(update, 1, content.constData(), int(content.size()), SQLITE_STATIC);
    sqlite3_step(update);
    sqlite3_finalize(update);
    plainSave.push_back(threadCpuMs() - cpu);
  };
  for (int i = 0; i < bursts; ++i) {
    if (i % 2 == 0) {
      typeOurs();
      typePlain();
    } else {
      typePlain();
      typeOurs();
    }
  }
  if (!typedWithFocus) std::printf("warning: the page's editor lost the focus while typing\n");
  std::printf("keystroke: script page %.2f ms, same editor unstyled %.2f ms, ratio %.2fx (aim 1.5)\n", median(ours),
              median(plain), median(ours) / median(plain));
  std::printf("debounced save after a burst (GUI-thread CPU): script page %.2f ms, bare SQLite write %.2f ms, ratio %.2fx\n",
              median(oursSave), median(plainSave), median(oursSave) / std::max(median(plainSave), 0.001));
  std::printf("keystroke with its share of the save: script page %.2f ms, bare %.2f ms, ratio %.2fx (aim 1.5)\n",
              median(ours) + median(oursSave) / kBurst, median(plain) + median(plainSave) / kBurst,
              (median(ours) + median(oursSave) / kBurst) / (median(plain) + median(plainSave) / kBurst));
  sqlite3_close(bareStore);
  session->flush();
  return 0;
}

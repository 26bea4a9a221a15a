// Opening a 10,000-line script into the styled script editor beside QTextEdit::setPlainText of the
// same text (both laid out), measured in the same run, and one keystroke through the real script
// page beside one keystroke in a bare QTextEdit. Prints medians and ratios.
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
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
#include <algorithm>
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

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString text = script(10000);

  auto store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
  Project *project = context.insert(std::make_unique<Project>(QStringLiteral("基准"), ProjectType::ad,
                                                              ProjectOrientation::landscape, QString(), std::nullopt,
                                                              QDateTime::currentDateTimeUtc()));
  auto *doc = context.insert(std::make_unique<ProjectScript>(QUuid::createUuid(), QStringLiteral("长剧本"), text, 0,
                                                             QDateTime::currentDateTimeUtc()));
  doc->setProject(project);
  context.save();
  ScriptDraftSession *session = ScriptDraftSession::session(project, true);

  std::vector<double> bare, styled;
  const int rounds = qEnvironmentVariableIsSet("QV_BENCH_KEYSTROKE_ONLY") ? 1 : 5;
  for (int round = 0; round < rounds; ++round) {
    auto openBare = [&] {
      bare.push_back(timeMs([&] {
        QTextEdit edit;
        edit.resize(1000, 800);
        edit.setPlainText(text);
        edit.document()->setTextWidth(edit.viewport()->width());
        edit.document()->documentLayout()->documentSize();
      }));
    };
    auto openStyled = [&] {
      styled.push_back(timeMs([&] {
        ScriptDraftEditor editor(session, true, false);
        editor.resize(1000, 800);
        QTextEdit *edit = editor.textView();
        edit->document()->setTextWidth(edit->viewport()->width());
        edit->document()->documentLayout()->documentSize();
      }));
    };
    if (round % 2 == 0) {
      openBare();
      openStyled();
    } else {
      openStyled();
      openBare();
    }
  }
  const double open = median(styled), base = median(bare);
  std::printf("open 10,000 lines: styled script editor %.1f ms, QTextEdit::setPlainText %.1f ms, ratio %.2fx (aim 2)\n", open,
              base, open / base);

  std::printf("character count of the same text: %.1f ms\n",
              timeMs([&] { ProjectScriptUtils::characterCount(text + QStringLiteral("x")); }));
  {
    std::vector<double> t;
    QString typed = text;
    for (int i = 0; i < 20; ++i) {
      typed.insert(typed.size() / 2, QLatin1Char('a'));
      t.push_back(timeMs([&] { ProjectScriptUtils::characterCount(typed); }));
    }
    std::printf("character count after one typed character: %.2f ms\n", median(t));
  }

  // One keystroke in the middle of the text, until the event loop is quiet again.
  ScriptViewHost host;
  host.canEdit = true;
  host.demoMode = true;
  ScriptPage page(project, host);
  page.resize(1200, 800);
  page.show();
  settle();
  ScriptTextView *view = page.findChild<ScriptTextView *>();
  QTextCursor cursor = view->textCursor();
  cursor.setPosition(view->document()->characterCount() / 2);
  view->setTextCursor(cursor);
  settle();

  QTextEdit bareEdit;
  bareEdit.resize(1000, 800);
  bareEdit.setPlainText(text);
  bareEdit.show();
  QTextCursor bareCursor = bareEdit.textCursor();
  bareCursor.setPosition(bareEdit.document()->characterCount() / 2);
  bareEdit.setTextCursor(bareCursor);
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
  // machine load. Leaving an editor saves its draft at once, as it does for a person.
  std::vector<double> ours, plain;
  const int bursts = qEnvironmentVariableIsSet("QV_BENCH_KEYSTROKE_ONLY") ? 20 : 4;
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
  };
  auto typePlain = [&] {
    focus(&bareEdit, &bareEdit);
    for (int k = 0; k < kBurst; ++k) {
      plain.push_back(timeMs([&] {
        QTest::keyClick(&bareEdit, Qt::Key_A);
        settle();
      }));
    }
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
  const int keys = bursts * kBurst;
  // The same keystroke in a lone styled text view (no session, no page) shows what styling costs.
  ScriptTextView lone;
  lone.resize(1000, 800);
  lone.setPlainText(text);
  lone.show();
  QTextCursor loneCursor = lone.textCursor();
  loneCursor.setPosition(lone.document()->characterCount() / 2);
  lone.setTextCursor(loneCursor);
  focus(&lone, &lone);
  std::vector<double> styledOnly;
  for (int i = 0; i < keys; ++i) styledOnly.push_back(timeMs([&] {
    QTest::keyClick(&lone, Qt::Key_A);
    settle();
  }));
  std::printf("keystroke: styled text view alone %.2f ms\n", median(styledOnly));
  if (!typedWithFocus) std::printf("warning: the page's editor lost the focus while typing\n");
  std::printf("keystroke: script page %.2f ms, bare QTextEdit %.2f ms, ratio %.2fx (aim 1.5)\n", median(ours), median(plain),
              median(ours) / median(plain));
  session->flush();
  return 0;
}

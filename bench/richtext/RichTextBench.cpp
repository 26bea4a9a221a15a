// Parsing and styling a long script: whole-document styling should grow linearly with its
// length, and restyling after one keystroke should stay under 2 ms.
#include "richtext/ScriptMarkdown.h"
#include "richtext/MarkdownHighlighter.h"
#include "richtext/RichTextFonts.h"
#include "richtext/ShotMarkdown.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>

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
  out.reserve(lines);
  for (int i = 0; i < lines; ++i) {
    if (i % 500 == 250) {
      out << QStringLiteral("```") << QStringLiteral("代码 **不解析**") << QStringLiteral("```");
      i += 2;
      continue;
    }
    const QString line = QString::fromUtf8(kinds[i % 10]);
    out << (line.contains(QLatin1String("%1")) ? line.arg(i) : line);
  }
  return out.join(QLatin1Char('\n'));
}

void BM_ParseScript(benchmark::State &state) {
  const QString text = script(int(state.range(0)));
  const QList<QStringView> lines = QStringView(text).split(u'\n');
  for (auto _ : state) {
    size_t spans = 0;
    for (QStringView line : lines) {
      const auto block = ShotMarkdown::parseBlock(line);
      spans += ShotMarkdown::readInline(line.mid(block.markerEnd)).size();
    }
    benchmark::DoNotOptimize(spans);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseScript)->RangeMultiplier(2)->Range(1250, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// A document that announces its edits like an editor's but lays nothing out, so the numbers are
// the styling's own cost.
std::unique_ptr<QTextDocument> unlaidDocument(const QString &text) {
  auto doc = std::make_unique<QTextDocument>();
  doc->documentLayout();
  doc->setPageSize(QSizeF(0, 0));
  doc->setPlainText(text);
  return doc;
}

void BM_StyleScriptWhole(benchmark::State &state) {
  const QString text = script(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = unlaidDocument(text);
    state.ResumeTiming();
    ScriptMarkdown styler(doc.get(), 15);
    benchmark::DoNotOptimize(doc->firstBlock().layout());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StyleScriptWhole)->RangeMultiplier(2)->Range(1250, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// One typed character in the middle of a 10,000-line script, and a line that turns into a
// heading (paragraph formats of it and the line before change too).
void keystrokes(benchmark::State &state, QTextDocument &doc, int blockNumber, bool heading) {
  QTextCursor cursor(doc.findBlockByNumber(blockNumber));
  bool insert = true;
  for (auto _ : state) {
    cursor.beginEditBlock();
    if (heading) {
      cursor.movePosition(QTextCursor::StartOfBlock);
      if (insert) {
        cursor.insertText(QStringLiteral("# "));
      } else {
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 2);
        cursor.removeSelectedText();
      }
    } else {
      cursor.movePosition(QTextCursor::EndOfBlock);
      if (insert) {
        cursor.insertText(QStringLiteral("字"));
      } else {
        cursor.deletePreviousChar();
      }
    }
    cursor.endEditBlock();
    insert = !insert;
  }
}

void BM_StyleScriptKeystroke(benchmark::State &state) {
  auto doc = unlaidDocument(script(10000));
  ScriptMarkdown styler(doc.get(), 15);
  keystrokes(state, *doc, 5001, false);
}
BENCHMARK(BM_StyleScriptKeystroke)->Unit(benchmark::kMicrosecond);

void BM_StyleScriptHeadingKeystroke(benchmark::State &state) {
  auto doc = unlaidDocument(script(10000));
  ScriptMarkdown styler(doc.get(), 15);
  keystrokes(state, *doc, 5009, true);
}
BENCHMARK(BM_StyleScriptHeadingKeystroke)->Unit(benchmark::kMicrosecond);

// The same keystroke in a visible editor, with and without the styling: the difference is the
// styling, the rest is the editor's own layout.
void BM_EditorKeystroke(benchmark::State &state) {
  QTextEdit edit;
  edit.resize(800, 600);
  edit.show();
  edit.setPlainText(script(10000));
  std::unique_ptr<ScriptMarkdown> styler;
  if (state.range(0)) styler = std::make_unique<ScriptMarkdown>(edit.document(), 15);
  QCoreApplication::processEvents();
  keystrokes(state, *edit.document(), 5001, false);
}
BENCHMARK(BM_EditorKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LiveStylingWhole(benchmark::State &state) {
  const QString text = script(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = unlaidDocument(text);
    state.ResumeTiming();
    restyleMarkdown(doc.get(), RichTextFonts::systemFont(13), Qt::black);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LiveStylingWhole)->RangeMultiplier(2)->Range(1250, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// Laying out a 10,000-line script again, its styles in place: 0 plain; each line in one range of
// 1 the body's font and colour, 2 the body's font only; 3 as the script page styles it; 4 with the
// same ranges as 3, each in the body's font only. 3 beside 4 tells what the ranges' fonts and
// colours cost, 4 beside 2 what the number of ranges costs (each is shaped on its own).
void BM_LayOutScript(benchmark::State &state) {
  const int variant = int(state.range(0));
  QTextDocument doc;
  doc.setDefaultFont(RichTextFonts::systemFont(15));
  doc.setTextWidth(800);
  doc.setPlainText(script(10000));
  std::unique_ptr<ScriptMarkdown> styler;
  if (variant >= 3) styler = std::make_unique<ScriptMarkdown>(&doc, 15);
  QTextCharFormat body;
  body.setFont(RichTextFonts::systemFont(15), QTextCharFormat::FontPropertiesSpecifiedOnly);
  if (variant == 1) body.setForeground(Qt::black);
  qint64 ranges = 0;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QList<QTextLayout::FormatRange> formats = b.layout()->formats();
    if (variant == 1 || variant == 2) formats = {{0, b.length() - 1, body}};
    if (variant == 4) {
      for (QTextLayout::FormatRange &r : formats) r.format = body;
    }
    if (variant != 3) b.layout()->setFormats(formats);
    ranges += formats.size();
  }
  doc.documentLayout()->documentSize();
  for (auto _ : state) {
    doc.markContentsDirty(0, doc.characterCount());
    benchmark::DoNotOptimize(doc.documentLayout()->documentSize());
  }
  state.counters["ranges"] = double(ranges);
}
BENCHMARK(BM_LayOutScript)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Paragraph formats of a freshly loaded 10,000-line script, as one edit: 0 one setBlockFormat
// per line (alternating two formats, as neighbouring lines of a script differ), 1 one
// mergeBlockFormat per line with the same formats, 2 one setBlockFormat for the whole text (the
// floor: the per-line work of the document alone). Undo is off, as while a loaded text is styled.
void BM_SetBlockFormats(benchmark::State &state) {
  const int variant = int(state.range(0));
  auto doc = unlaidDocument(script(10000));
  doc->setUndoRedoEnabled(false);
  QTextBlockFormat formats[2];
  formats[0].setLineHeight(8, QTextBlockFormat::LineDistanceHeight);
  formats[1] = formats[0];
  formats[1].setLeftMargin(20);
  formats[1].setTextIndent(-20);
  int round = 0;
  for (auto _ : state) {
    QTextCursor cursor(doc.get());
    cursor.beginEditBlock();
    if (variant == 2) {
      cursor.select(QTextCursor::Document);
      cursor.setBlockFormat(formats[round % 2]);
    } else {
      int i = round;
      for (QTextBlock b = doc->begin(); b.isValid(); b = b.next(), ++i) {
        cursor.setPosition(b.position());
        if (variant == 0) cursor.setBlockFormat(formats[i % 2]);
        else cursor.mergeBlockFormat(formats[i % 2]);
      }
    }
    cursor.endEditBlock();
    ++round;
  }
  state.counters["per_line"] =
      benchmark::Counter(double(doc->blockCount()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SetBlockFormats)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_RenderCell(benchmark::State &state) {
  const QString text = QStringLiteral("**小林** 推门进来 [急]{red bg-yellow}\n- 道具 `CU`\n> 旁白 %1");
  int i = 0;
  for (auto _ : state) {
    // A new text each time: measures rendering, not the cache.
    benchmark::DoNotOptimize(ShotMarkdown::attributedString(text.arg(i++)));
  }
}
BENCHMARK(BM_RenderCell)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                  : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

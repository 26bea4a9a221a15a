// Bytes as an answer of the online-document import: the first byte picks the call, the rest is
// the body (an error answer's status is taken from the second byte).
#include "FuzzTarget.h"

#include "backend/BackendError.h"
#include "import/FeishuImportCalls.h"

QV_FUZZ_TARGET(input) {
  if (input.size() < 2) return;
  const QByteArray body = input.mid(2);
  try {
    switch (quint8(input.at(0)) % 4) {
      case 0: FeishuImportCalls::decodeConfig(body); break;
      case 1: FeishuImportCalls::decodeToken(body); break;
      case 2: {
        const FeishuDocImport::Document document = FeishuImportCalls::decodeDocument(body);
        const FeishuDocImport::Storyboard storyboard =
            FeishuDocImport::makeStoryboard(document.title, document.headers, document.rows);
        FeishuDocImport::allImageTokens(storyboard.imageTokens);
        break;
      }
      case 3: FeishuImportCalls::failureFromAnswer(400 + quint8(input.at(1)) % 200, body); break;
    }
  } catch (const BackendError &) {
  } catch (const FeishuImportCalls::Failure &) {
  }
}

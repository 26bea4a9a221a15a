#include "team/TeamTasks.h"

#include "model/ModelContext.h"
#include "platform/HandledLinkMark.h"
#include "sync/SyncErrorText.h"
#include "platform/Tr.h"
#include "ui/Announcement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>

namespace TeamTasks {

QString describe(const std::exception_ptr &error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception &e) {
    return SyncErrorText::localizedDescription(e);
  } catch (...) {
  }
  return {};
}

void saveQuietly(ModelContext &context, const char *operation) {
  try {
    context.save();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s error: %s\n", operation, e.what());
  }
}

void copyLink(const QString &link) {
  QClipboard *clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(link);
  rememberHandledInviteLink(link);
  Announcement::announce(nullptr, qvtr("邀请链接已复制"));
}

}  // namespace TeamTasks

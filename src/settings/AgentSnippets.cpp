#include "settings/AgentSnippets.h"

#include "platform/Tr.h"

namespace AgentSnippets {

QStringList tools() { return {QStringLiteral("Claude Code"), QStringLiteral("Cursor"), QStringLiteral("Orca")}; }

QString toolLabel(const QString &tool) {
  return tool == QLatin1String("Cursor") ? qvtr("Grok Build（原 Cursor）") : tool;
}

QString configuration(const QString &tool, const QString &mcpAddress, const QString &token) {
  if (tool == QLatin1String("Claude Code")) {
    return QStringLiteral("claude mcp add --transport http quorvane %1 --header \"Authorization: Bearer %2\"").arg(mcpAddress, token);
  }
  const QString type = tool == QLatin1String("Orca") ? QStringLiteral("      \"type\": \"http\",\n") : QString();
  return QStringLiteral("{\n  \"mcpServers\": {\n    \"quorvane\": {\n") + type +
         QStringLiteral("      \"url\": \"%1\",\n      \"headers\": { \"Authorization\": \"Bearer %2\" }\n    }\n  }\n}")
             .arg(mcpAddress, token);
}

}  // namespace AgentSnippets

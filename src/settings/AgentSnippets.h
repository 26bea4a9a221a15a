#pragma once

#include <QString>
#include <QStringList>

// Connection texts handed to outside AI tools for a personal token.
namespace AgentSnippets {

// "Claude Code", "Cursor", "Orca", in display order.
QStringList tools();
QString toolLabel(const QString &tool);
// The tool's configuration with the MCP address and the token in it.
QString configuration(const QString &tool, const QString &mcpAddress, const QString &token);

}  // namespace AgentSnippets

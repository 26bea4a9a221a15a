#include "Catalog.h"

#include <QDateTime>
#include <vector>

#include "PgConnection.h"

QByteArray quoteIdent(const QByteArray &name) {
  QByteArray out = name;
  out.replace('"', "\"\"");
  return '"' + out + '"';
}

const Catalog::Column *Catalog::Table::column(const QByteArray &name) const {
  for (const Column &c : columns)
    if (c.name == name) return &c;
  return nullptr;
}

namespace {

// The catalog copies this thread looked into since its last release(), newest last.
thread_local std::vector<std::shared_ptr<const void>> t_catalogPins;

}  // namespace

const Catalog::Data &Catalog::view() const {
  if (t_catalogPins.empty()) {
    std::lock_guard lock(m_mutex);
    t_catalogPins.push_back(m_current);
  }
  return *static_cast<const Data *>(t_catalogPins.back().get());
}

void Catalog::release() {
  t_catalogPins.clear();
}

qint64 Catalog::loadedAtMs() const {
  std::lock_guard lock(m_mutex);
  return m_current->loadedAtMs;
}

const Catalog::Table *Catalog::table(const QByteArray &name) const {
  const Data &d = view();
  const auto it = d.tables.constFind(name);
  return it == d.tables.cend() ? nullptr : &*it;
}

QList<const Catalog::Function *> Catalog::functions(const QByteArray &name) const {
  QList<const Function *> out;
  const Data &d = view();
  const auto it = d.functions.constFind(name);
  if (it != d.functions.cend())
    for (const Function &f : *it) out.append(&f);
  return out;
}

namespace {

// Parses a text[] in PostgreSQL's text form of simple names ("{a,b,\"c d\"}").
QList<QByteArray> parseNameArray(const QByteArray &text) {
  QList<QByteArray> out;
  if (text.size() <= 2) return out;
  QByteArray current;
  bool quoted = false;
  for (qsizetype i = 1; i < text.size() - 1; ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '\\' && i + 1 < text.size() - 1)
        current += text[++i];
      else if (c == '"')
        quoted = false;
      else
        current += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      out.append(current);
      current.clear();
    } else {
      current += c;
    }
  }
  out.append(current);
  return out;
}

}  // namespace

void Catalog::load(PgConnection &db) {
  auto data = std::make_shared<Data>();
  auto &tables = data->tables;
  auto &functions = data->functions;
  auto &arrayTypes = data->arrayTypes;

  const PgResult columns = db.exec(
      "SELECT c.relname, a.attname, a.atttypid, format_type(a.atttypid, a.atttypmod) "
      "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
      "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
      "WHERE n.nspname = 'public' AND c.relkind IN ('r','v','m','p','f') ORDER BY c.relname, a.attnum");
  for (int r = 0; r < columns.rows(); ++r) {
    Table &t = tables[columns.value(r, 0)];
    t.name = columns.value(r, 0);
    t.columns.append({columns.value(r, 1), columns.value(r, 2).toUInt(), columns.value(r, 3)});
  }
  const PgResult keys = db.exec(
      "SELECT c.relname, a.attname FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
      "JOIN pg_namespace n ON n.oid = c.relnamespace "
      "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = ANY(i.indkey) "
      "WHERE i.indisprimary AND n.nspname = 'public' ORDER BY c.relname, array_position(i.indkey, a.attnum)");
  for (int r = 0; r < keys.rows(); ++r) {
    const auto it = tables.find(keys.value(r, 0));
    if (it != tables.end()) it->primaryKey.append(keys.value(r, 1));
  }

  const PgResult procs = db.exec(
      "SELECT p.oid, p.proname, p.proretset, p.prorettype = 'void'::regtype, "
      "  (t.typtype = 'c' OR p.proargmodes::text[] && ARRAY['t','o']), "
      "  coalesce(p.proargnames, '{}'), coalesce(p.proargmodes::text[], '{}'), "
      "  coalesce((SELECT array_agg(format_type(x, NULL) ORDER BY o) FROM unnest(coalesce(p.proallargtypes, "
      "p.proargtypes::oid[])) WITH ORDINALITY u(x, o)), '{}'), "
      "  p.pronargdefaults, "
      "  coalesce((SELECT array_agg(a.attname ORDER BY a.attnum) FROM pg_attribute a "
      "            WHERE a.attrelid = t.typrelid AND a.attnum > 0 AND NOT a.attisdropped), '{}') "
      "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_type t ON t.oid = p.prorettype "
      "WHERE n.nspname = 'public' AND p.prokind = 'f' "
      // Functions an extension installed in "public" (pgcrypto's) are not procedures of the service.
      "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid "
      "AND d.deptype = 'e')");
  for (int r = 0; r < procs.rows(); ++r) {
    Function f;
    f.oid = procs.value(r, 0).toUInt();
    f.name = procs.value(r, 1);
    f.returnsSet = procs.value(r, 2) == "t";
    f.returnsVoid = procs.value(r, 3) == "t";
    f.returnsComposite = procs.value(r, 4) == "t";
    const QList<QByteArray> names = parseNameArray(procs.value(r, 5));
    const QList<QByteArray> modes = parseNameArray(procs.value(r, 6));
    const QList<QByteArray> types = parseNameArray(procs.value(r, 7));
    f.defaults = procs.value(r, 8).toInt();
    for (qsizetype i = 0; i < types.size(); ++i) {
      const QByteArray mode = i < modes.size() ? modes[i] : QByteArray("i");
      const QByteArray name = i < names.size() ? names[i] : QByteArray();
      if (mode == "i" || mode == "b") {
        f.argNames.append(name);
        f.argTypes.append(types[i]);
        f.argKeys.append(QString::fromUtf8(name));
        f.argCalls.append(quoteIdent(name) + " => $");
      }
      if (mode == "o" || mode == "b" || mode == "t") f.outColumns.append(name);
    }
    if (f.outColumns.isEmpty()) f.outColumns = parseNameArray(procs.value(r, 9));
    functions[f.name].append(f);
  }

  const PgResult arrays =
      db.exec("SELECT oid, typelem FROM pg_type WHERE typcategory = 'A' AND typelem <> 0");
  for (int r = 0; r < arrays.rows(); ++r)
    arrayTypes.insert(arrays.value(r, 0).toUInt(), arrays.value(r, 1).toUInt());
  data->loadedAtMs = QDateTime::currentMSecsSinceEpoch();
  std::shared_ptr<const Data> loaded = std::move(data);
  {
    std::lock_guard lock(m_mutex);
    m_current = loaded;
  }
  t_catalogPins.push_back(loaded);
}

/*
 * Answers REST requests on tables and procedures by building SQL with bound values, running it
 * under the caller's role and writing the rows as JSON. handle reads the token and passes control
 * to route, which picks table or rpc by path; both parse the query, check names against the
 * catalog and send the statement through runAs. Input errors travel as a thrown HttpError, while
 * database errors are caught in route and mapped to a status by errorResponse. The session check
 * is deferred: runAs joins it to the statement and then sets caller.sessionChecked, and handle
 * makes the check itself when route returns with that flag still unset.
 */
#include "RestApi.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <limits>

#include "Catalog.h"
#include "JsonMembers.h"
#include "JsonWriter.h"
#include "PgConnection.h"
#include "ServerContext.h"

namespace {

// Media type by which a client asks for one bare object. parseRequest looks for it anywhere in the
// Accept header, and rowsResponse sends it back as the Content-Type.
const QByteArray kObjectMedia = "application/vnd.pgrst.object+json";

// One condition of the query string: `age=not.gte.18` becomes column age, negate true, op gte and
// value 18. The column is plain client text until appendConditions has found it in the catalog.
struct Filter {
  QByteArray column;
  bool negate = false;
  QByteArray op;
  QString value;
};

// With nulls at 0 no NULLS clause is written, so PostgreSQL's own default holds: nulls come last
// for ASC and first for DESC.
struct OrderTerm {
  QByteArray column;
  bool descending = false;
  int nulls = 0;  // 0 default, 1 first, 2 last
};

// SQL text with its bound values. Only catalog names and fixed keywords enter the text.
struct Sql {
  // A placeholder $n in the text means the nth entry of params, so params may only grow at its end
  // once the text refers to it.
  QByteArray text;
  PgParams params;
  // Appends first and then reads the size, because PostgreSQL counts parameters from 1: the first
  // bound value yields $1.
  QByteArray bind(const QByteArray &value) {
    params.append(value);
    return '$' + QByteArray::number(params.size());
  }
  QByteArray bindNull() {
    params.append(std::nullopt);
    return '$' + QByteArray::number(params.size());
  }
};

// Throws instead of returning a response, so a helper several calls deep can end the request.
// route catches only PgError and SessionEnded, so the HttpError passes through handle to its
// caller.
[[noreturn]] void fail(int status, const QByteArray &code, const QString &message,
                       const QString &details = {}) {
  throw HttpError{RestApi::error(status, code, message, details)};
}

// An element of an array literal, always quoted.
QByteArray quotedElement(const QByteArray &value) {
  QByteArray out = value;
  // Backslashes are doubled before quotes are escaped; the other way round, the backslash put
  // before a quote would be doubled too. `a"b\` becomes `"a\"b\\"`. Quoting each element keeps
  // commas, braces and the word NULL from being read as array syntax.
  out.replace('\\', "\\\\");
  out.replace('"', "\\\"");
  return '"' + out + '"';
}

// "(a,b,\"c,d\")" -> {a, b, c,d}
QStringList parseInList(const QString &value) {
  if (value.size() < 2 || !value.startsWith(QLatin1Char('(')) || !value.endsWith(QLatin1Char(')')))
    fail(400, "PGRST100", QStringLiteral("failed to parse filter (in.%1)").arg(value),
         QStringLiteral("a list in parentheses is expected"));
  const QString inner = value.mid(1, value.size() - 2);
  QStringList out;
  // `in.()` is a valid empty list. It ends up as the array literal {}, and = ANY of an empty array
  // matches no row.
  if (inner.trimmed().isEmpty()) return out;
  QString current;
  bool quoted = false;
  // Remembers that the current item had a quoted part. Such an item is kept with its spaces, while
  // an unquoted one is trimmed.
  bool wasQuoted = false;
  for (qsizetype i = 0; i < inner.size(); ++i) {
    const QChar c = inner[i];
    if (quoted) {
      // Inside quotes a backslash takes the next character as it is, so `\"` does not close the
      // item.
      if (c == QLatin1Char('\\') && i + 1 < inner.size())
        current += inner[++i];
      else if (c == QLatin1Char('"'))
        quoted = false;
      else
        current += c;
    } else if (c == QLatin1Char('"')) {
      quoted = true;
      wasQuoted = true;
    } else if (c == QLatin1Char(',')) {
      // Only a comma outside quotes gets here. Empty items are kept: `(a,,b)` gives a, an empty
      // string and b.
      out.append(wasQuoted ? current : current.trimmed());
      current.clear();
      wasQuoted = false;
    } else {
      current += c;
    }
  }
  if (quoted)
    fail(400, "PGRST100", QStringLiteral("failed to parse filter (in.%1)").arg(value),
         QStringLiteral("unclosed quote"));
  // The last item has no comma behind it, so it is added after the loop.
  out.append(wasQuoted ? current : current.trimmed());
  return out;
}

// A JSON value as the text of a bound parameter of the given SQL type.
std::optional<QByteArray> paramText(const QJsonValue &value, const QByteArray &type);

// Writes a PostgreSQL array literal, recursing for nested arrays: [1,null,["a"]] becomes
// {"1",NULL,{"a"}}. NULL must stay unquoted, or it would be read as the four-letter string. The
// dereference of paramText holds because null, its only empty case for an array element, is
// handled before.
QByteArray arrayLiteral(const QJsonArray &array) {
  QByteArray out = "{";
  for (qsizetype i = 0; i < array.size(); ++i) {
    if (i) out += ',';
    const QJsonValue v = array[i];
    if (v.isNull())
      out += "NULL";
    else if (v.isArray())
      out += arrayLiteral(v.toArray());
    else
      out += quotedElement(*paramText(v, "text"));
  }
  return out + '}';
}

std::optional<QByteArray> paramText(const QJsonValue &value, const QByteArray &type) {
  const bool jsonType = type == "json" || type == "jsonb";
  // An empty optional is bound as SQL NULL. This comes before the json branch, so a JSON null for
  // a json or jsonb parameter is SQL NULL as well, not the JSON value null.
  if (value.isNull() || value.isUndefined()) return std::nullopt;
  if (jsonType) {
    if (value.isObject()) return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray()) return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // QJsonDocument takes only an object or an array at the top, so a scalar is wrapped in an
    // array and the two brackets are cut off again: true becomes [true] and then true.
    QJsonArray wrapper{value};
    const QByteArray text = QJsonDocument(wrapper).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
  }
  switch (value.type()) {
    case QJsonValue::Bool:
      return QByteArray(value.toBool() ? "true" : "false");
    case QJsonValue::Double: {
      const double d = value.toDouble();
      // The bound is tested before the cast, since converting a double outside the range of qint64
      // is undefined. 9.0e15 lies just under 2^53, up to which a double holds each integer
      // exactly.
      if (qAbs(d) < 9.0e15 && d == static_cast<double>(static_cast<qint64>(d)))
        return QByteArray::number(static_cast<qint64>(d));
      // 17 significant digits are enough to read the same double back; 0.1 is sent as
      // 0.10000000000000001.
      return QByteArray::number(d, 'g', 17);
    }
    case QJsonValue::String:
      return value.toString().toUtf8();
    case QJsonValue::Array:
      // The target type decides the syntax: [1,2] is sent as {"1","2"} for a type such as int4[],
      // and as JSON text for a type that is not an array.
      if (type.endsWith("[]")) return arrayLiteral(value.toArray());
      return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    case QJsonValue::Object:
      return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    default:
      return std::nullopt;
  }
}

// Compares exactly, case included. The pointer refers into `available` and is valid only while
// that list stays unchanged; callers here merely test it for null.
const QByteArray *findColumn(const QList<QByteArray> &available, const QByteArray &name) {
  for (const QByteArray &c : available)
    if (c == name) return &c;
  return nullptr;
}

// Parses "select", "order", "limit", "offset", "on_conflict" and the filters of a request.
struct Parsed {
  // While star is true all columns are returned and `select` is ignored.
  bool star = true;
  QList<QByteArray> select;
  QList<Filter> filters;
  QList<OrderTerm> order;
  // -1 means no limit. 0 is a real limit and yields no rows, so tests must be `>= 0`.
  qint64 limit = -1;
  qint64 offset = 0;
  // Empty means the client named no conflict target, and table falls back to the primary key.
  QList<QByteArray> onConflict;
  // Trimmed tokens of the Prefer header, compared whole and with case: `return=representation,
  // resolution=merge-duplicates` gives two entries.
  QSet<QByteArray> prefer;
  bool single = false;
};

// Negative numbers are refused so that -1 stays free as the mark for no limit. Text beyond the
// range of qint64 fails the conversion and gives the same 400.
qint64 parseCount(const QString &text, const char *what) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  if (!ok || value < 0)
    fail(400, "PGRST100", QStringLiteral("\"%1\" is not a valid %2").arg(text, QLatin1String(what)));
  return value;
}

// Reads the query first and the Range header after it. A key outside the reserved names is a
// filter on the column of that name. Repeated filters are all kept, so `id=gt.5&id=lt.9` forms a
// range, whereas a repeated limit or offset replaces the earlier one. Column names are not checked
// here, since the catalog is not at hand.
Parsed parseRequest(const HttpRequest &request) {
  Parsed p;
  for (const auto &[rawKey, value] : request.query) {
    const QByteArray key = rawKey.toUtf8();
    if (key == "select") {
      const QString list = value.trimmed();
      if (list.isEmpty() || list == QLatin1String("*")) continue;
      p.star = false;
      for (const QString &item : list.split(QLatin1Char(','))) {
        const QByteArray name = item.trimmed().toUtf8();
        // A star among the names wins over them: `select=id,*` asks for all columns, and the names
        // gathered are dropped after the loop.
        if (name == "*") {
          p.star = true;
          continue;
        }
        if (name.isEmpty())
          fail(400, "PGRST100", QStringLiteral("failed to parse select parameter (%1)").arg(list));
        p.select.append(name);
      }
      if (p.star) p.select.clear();
    } else if (key == "order") {
      for (const QString &term : value.split(QLatin1Char(','))) {
        // A term has at most three parts, as in `created_at.desc.nullslast`. The modifiers may
        // come in either order, and of two that contradict each other the later one counts.
        const QStringList parts = term.trimmed().split(QLatin1Char('.'));
        OrderTerm t;
        t.column = parts.value(0).toUtf8();
        if (t.column.isEmpty() || parts.size() > 3)
          fail(400, "PGRST100", QStringLiteral("failed to parse order (%1)").arg(value));
        for (qsizetype i = 1; i < parts.size(); ++i) {
          const QString &m = parts[i];
          if (m == QLatin1String("asc"))
            t.descending = false;
          else if (m == QLatin1String("desc"))
            t.descending = true;
          else if (m == QLatin1String("nullsfirst"))
            t.nulls = 1;
          else if (m == QLatin1String("nullslast"))
            t.nulls = 2;
          else
            fail(400, "PGRST100", QStringLiteral("failed to parse order (%1)").arg(value));
        }
        p.order.append(t);
      }
    } else if (key == "limit") {
      p.limit = parseCount(value, "limit");
    } else if (key == "offset") {
      p.offset = parseCount(value, "offset");
    } else if (key == "on_conflict") {
      for (const QString &c : value.split(QLatin1Char(','))) p.onConflict.append(c.trimmed().toUtf8());
    } else if (key == "columns") {
      // Accepted without effect; an insert takes its columns from the keys of the body.
      continue;
    } else {
      Filter f;
      f.column = key;
      QString rest = value;
      if (rest.startsWith(QLatin1String("not."))) {
        // Becomes NOT (...) around the finished condition. In SQL the negation of a NULL
        // comparison is still NULL, so a row with a null column meets neither `eq.5` nor
        // `not.eq.5`.
        f.negate = true;
        rest = rest.mid(4);
      }
      // Only the first dot separates operator and value, so `eq.1.5` compares with 1.5. A missing
      // dot (-1) and an empty operator (0) are both refused.
      const qsizetype dot = rest.indexOf(QLatin1Char('.'));
      if (dot <= 0) fail(400, "PGRST100", QStringLiteral("failed to parse filter (%1)").arg(value));
      f.op = rest.left(dot).toUtf8();
      f.value = rest.mid(dot + 1);
      // appendConditions relies on this set: its last branch looks the operator up in a table, and
      // an operator missing there would leave a condition with no operator at all. A new operator
      // has to be added in both places.
      static const QSet<QByteArray> ops{"eq", "neq", "gt", "gte", "lt", "lte", "in", "is", "like", "ilike"};
      if (!ops.contains(f.op))
        fail(400, "PGRST100", QStringLiteral("failed to parse filter (%1)").arg(value),
             QStringLiteral("unknown operator"));
      p.filters.append(f);
    }
  }
  // Range: <first>-<last> (items)
  const QByteArray range = request.header("range").trimmed();
  if (!range.isEmpty()) {
    // The unit is optional: `items=10-19` and `10-19` both give offset 10 and limit 10. Another
    // unit stays in front of the number, fails the conversion and is answered with 416.
    const QByteArray rangeText = range.startsWith("items=") ? range.mid(6) : range;
    const qsizetype dash = rangeText.indexOf('-');
    bool okFirst = false;
    const qint64 first = dash > 0 ? rangeText.left(dash).toLongLong(&okFirst) : -1;
    if (!okFirst || first < 0) fail(416, "PGRST103", QStringLiteral("Requested range not satisfiable"));
    // The header replaces an offset given in the query.
    p.offset = first;
    const QByteArray lastText = rangeText.mid(dash + 1);
    // An open range such as `10-` sets just the offset and leaves the limit of the query as it is.
    if (!lastText.isEmpty()) {
      bool okLast = false;
      const qint64 last = lastText.toLongLong(&okLast);
      if (!okLast || last < first) fail(416, "PGRST103", QStringLiteral("Requested range not satisfiable"));
      // 0-<max> holds one row more than a qint64 counts: clamp before adding.
      const qint64 span = last - first;
      const qint64 count = span < std::numeric_limits<qint64>::max() ? span + 1 : span;
      // The smaller of the two limits counts: `limit=5` with the range 0-9 returns at most 5 rows.
      p.limit = p.limit < 0 ? count : std::min(p.limit, count);
    }
  }
  for (const QByteArray &token : request.header("prefer").split(',')) p.prefer.insert(token.trimmed());
  p.single = request.header("accept").contains(kObjectMedia);
  return p;
}

}  // namespace

// Gives the limit and offset exactly as table and rpc will read them, Range header included. A
// limit of -1 means none was asked for, and a malformed query throws HttpError here too.
RestApi::RowWindow RestApi::rowWindow(const HttpRequest &request) {
  const Parsed p = parseRequest(request);
  return {p.limit, p.offset};
}

namespace {

// Appends WHERE, ORDER BY, LIMIT and OFFSET for the parsed request over columns of alias _t.
void appendConditions(Sql &sql, const Parsed &p, const QList<QByteArray> &columns, const QByteArray &relation,
                      bool withOrderAndRange) {
  // The text must already declare the alias _t. Names come from the client, so each is found in
  // `columns` before it is quoted into the text, while values go through bind. Numbering goes on
  // from what sql.params holds: in a PATCH the body is $1 and the first filter value $2.
  // `relation` serves the error messages only.
  QList<QByteArray> where;
  for (const Filter &f : p.filters) {
    if (!findColumn(columns, f.column))
      fail(400, "42703",
           QStringLiteral("column %1.%2 does not exist")
               .arg(QString::fromUtf8(relation), QString::fromUtf8(f.column)));
    const QByteArray col = "_t." + quoteIdent(f.column);
    QByteArray expr;
    if (f.op == "in") {
      // The whole list is one bound array literal: `in.(1,2)` gives = ANY($n) with {"1","2"}. The
      // number of parameters thus does not grow with the list.
      QByteArray literal = "{";
      const QStringList items = parseInList(f.value);
      for (qsizetype i = 0; i < items.size(); ++i) {
        if (i) literal += ',';
        literal += quotedElement(items[i].toUtf8());
      }
      literal += '}';
      expr = col + " = ANY(" + sql.bind(literal) + ")";
    } else if (f.op == "is") {
      // IS takes keywords, not parameters, so the client's word only selects one of these fixed
      // texts and is never copied into the statement.
      const QString v = f.value.toLower();
      if (v == QLatin1String("null"))
        expr = col + " IS NULL";
      else if (v == QLatin1String("not_null"))
        expr = col + " IS NOT NULL";
      else if (v == QLatin1String("true"))
        expr = col + " IS TRUE";
      else if (v == QLatin1String("false"))
        expr = col + " IS FALSE";
      else if (v == QLatin1String("unknown"))
        expr = col + " IS UNKNOWN";
      else
        fail(400, "PGRST100", QStringLiteral("failed to parse filter (is.%1)").arg(f.value));
    } else if (f.op == "like" || f.op == "ilike") {
      QString pattern = f.value;
      // A star stands for %, which would need escaping in a URL: `like.ab*` matches what begins
      // with ab. A % or _ sent by the client keeps its wildcard meaning. The cast to text lets the
      // pattern apply to columns of other types.
      pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
      expr = col + "::text " + (f.op == "like" ? "LIKE " : "ILIKE ") + sql.bind(pattern.toUtf8());
    } else {
      // The six operators left over once in, is, like and ilike are handled.
      static const QHash<QByteArray, QByteArray> comparison{
          {"eq", " = "}, {"neq", " <> "}, {"gt", " > "}, {"gte", " >= "}, {"lt", " < "}, {"lte", " <= "}};
      expr = col + comparison.value(f.op) + sql.bind(f.value.toUtf8());
    }
    where.append(f.negate ? "NOT (" + expr + ")" : expr);
  }
  // Filters are joined by AND. Without filters no WHERE is written and the statement covers the
  // whole relation.
  if (!where.isEmpty()) sql.text += " WHERE " + where.join(" AND ");
  // PostgreSQL has no ORDER BY or LIMIT on UPDATE and DELETE, so PATCH and DELETE stop here.
  if (!withOrderAndRange) return;
  if (!p.order.isEmpty()) {
    QList<QByteArray> terms;
    for (const OrderTerm &t : p.order) {
      if (!findColumn(columns, t.column))
        fail(400, "42703",
             QStringLiteral("column %1.%2 does not exist")
                 .arg(QString::fromUtf8(relation), QString::fromUtf8(t.column)));
      QByteArray term = "_t." + quoteIdent(t.column) + (t.descending ? " DESC" : " ASC");
      if (t.nulls == 1) term += " NULLS FIRST";
      if (t.nulls == 2) term += " NULLS LAST";
      terms.append(term);
    }
    sql.text += " ORDER BY " + terms.join(", ");
  }
  // Both are parsed, non-negative integers, so they are written as digits instead of being bound.
  // LIMIT 0 is written, since it means no rows, whereas OFFSET 0 would change nothing.
  if (p.limit >= 0) sql.text += " LIMIT " + QByteArray::number(p.limit);
  if (p.offset > 0) sql.text += " OFFSET " + QByteArray::number(p.offset);
}

// Also used after RETURNING. The _t prefix matters in a PATCH, where the record _r has columns of
// the same names: `_t.*` returns the table's columns alone.
QByteArray selectList(const Parsed &p, const QList<QByteArray> &columns, const QByteArray &relation) {
  if (p.star) return "_t.*";
  QList<QByteArray> out;
  for (const QByteArray &name : p.select) {
    if (!findColumn(columns, name))
      fail(400, "42703",
           QStringLiteral("column %1.%2 does not exist")
               .arg(QString::fromUtf8(relation), QString::fromUtf8(name)));
    out.append("_t." + quoteIdent(name));
  }
  return out.join(", ");
}

// What row policies may know of a read (request.query): the values of its exact filters (eq and
// in, per column) and its row limit.
QByteArray readFacts(const Parsed &p) {
  // `id=in.(1,2)&id=eq.3&limit=10` gives {"exact":{"id":["1","2","3"]},"limit":10}. Values stay
  // strings, whatever the column's type. Several filters on one column are gathered in one list
  // although the statement joins them by AND, so the list can hold more values than a returned row
  // may have. Negated filters are left out, as they name values the rows do not have.
  QJsonObject exact;
  for (const Filter &f : p.filters) {
    if (f.negate || (f.op != "eq" && f.op != "in")) continue;
    QJsonArray values = exact.value(QString::fromUtf8(f.column)).toArray();
    for (const QString &v : f.op == "eq" ? QStringList{f.value} : parseInList(f.value)) values.append(v);
    exact.insert(QString::fromUtf8(f.column), values);
  }
  QJsonObject facts{{QStringLiteral("exact"), exact}};
  if (p.limit >= 0) facts.insert(QStringLiteral("limit"), p.limit);
  return QJsonDocument(facts).toJson(QJsonDocument::Compact);
}

QJsonValue parseBody(const QByteArray &body) {
  // An empty body is told apart from a broken one: it returns Undefined and the caller decides. A
  // procedure call takes it as no arguments, while an insert or update refuses it.
  if (body.trimmed().isEmpty()) return QJsonValue::Undefined;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError)
    fail(400, "PGRST102", QStringLiteral("Empty or invalid json"), error.errorString());
  if (doc.isObject()) return doc.object();
  if (doc.isArray()) return doc.array();
  fail(400, "PGRST102", QStringLiteral("Empty or invalid json"));
}

// A call's named arguments: the body's members as they stand when they are all flat, else its
// document. Either way a name and a value read alike.
class CallArgs {
public:
  explicit CallArgs(const QByteArray &body) {
    if (!body.trimmed().isEmpty()) {
      // Flat members spare building a document. When readFlatObject yields nothing, parseBody
      // reads the body again and is the one to report a syntax error.
      if (auto members = JsonMembers::readFlatObject(body)) {
        m_members = std::move(*members);
        return;
      }
    }
    const QJsonValue value = parseBody(body);
    if (value.isObject())
      m_object = value.toObject();
    else if (!value.isUndefined())
      fail(400, "PGRST102", QStringLiteral("Empty or invalid json"),
           QStringLiteral("an object of named parameters is expected"));
    // Also reached with an empty body, which leaves an empty object and so a call with no
    // arguments.
    m_document = true;
  }

  qsizetype size() const { return m_document ? m_object.size() : m_members.size(); }
  // argKeys[i] and argNames[i] name the same parameter, one in the string type of each store, so
  // neither lookup has to convert.
  bool contains(const Catalog::Function &f, qsizetype i) const {
    return m_document ? m_object.contains(f.argKeys[i]) : find(f.argNames[i]) >= 0;
  }
  bool contains(const QString &key) const { return m_document ? m_object.contains(key) : find(key.toUtf8()) >= 0; }
  QStringList keys() const {
    if (m_document) return m_object.keys();
    QStringList out;
    for (const JsonMembers::Member &m : m_members) out.append(QString::fromUtf8(m.key));
    return out;
  }

  // Sets an argument, replacing one of the same name. The flat store is kept while the value fits
  // it, which strings and whole numbers below 1e15 do; other values first turn the arguments into
  // a document.
  void insert(const QString &key, const QJsonValue &value) {
    if (!m_document) {
      JsonMembers::Member member{key.toUtf8(), JsonMembers::Kind::string, {}};
      const double d = value.toDouble();
      if (value.isString()) {
        member.text = value.toString().toUtf8();
      } else if (value.isDouble() && qAbs(d) < 1e15 && d == static_cast<double>(static_cast<qint64>(d))) {
        member.kind = JsonMembers::Kind::integer;
        member.text = QByteArray::number(static_cast<qint64>(d));
      } else {
        toDocument();
      }
      if (!m_document) {
        // Replacing keeps names unique, which size() needs: rpc compares it with the number of
        // parameters found.
        const qsizetype at = find(member.key);
        if (at >= 0)
          m_members[at] = std::move(member);
        else
          m_members.append(std::move(member));
        return;
      }
    }
    m_object.insert(key, value);
  }

  // The parameter text of argument i of f, which the call gives.
  std::optional<QByteArray> param(const Catalog::Function &f, qsizetype i) const {
    // Requires contains(f, i): for an argument not given, the lookups below would have no entry to
    // read.
    const QByteArray &type = f.argTypes[i];
    if (m_document) return paramText(*m_object.constFind(f.argKeys[i]), type);
    const JsonMembers::Member &m = m_members[find(f.argNames[i])];
    // Goes through a JSON value because the stored text of a string has no quotes: for a jsonb
    // parameter the string a must be sent as "a".
    if (type == "json" || type == "jsonb") return paramText(JsonMembers::toJsonValue(m), type);
    switch (m.kind) {
      case JsonMembers::Kind::null:
        return std::nullopt;
      case JsonMembers::Kind::emptyArray:
        // The same two spellings paramText gives an empty array: an array literal for an array
        // type, JSON text for others.
        return QByteArray(type.endsWith("[]") ? "{}" : "[]");
      default:
        return m.text;
    }
  }

private:
  qsizetype find(const QByteArray &key) const {
    for (qsizetype i = 0; i < m_members.size(); ++i)
      if (m_members[i].key == key) return i;
    return -1;
  }
  // Moves the members into the object and flips the flag, after which the other methods read
  // m_object only. There is no way back to the flat store.
  void toDocument() {
    for (const JsonMembers::Member &m : std::as_const(m_members))
      m_object.insert(QString::fromUtf8(m.key), JsonMembers::toJsonValue(m));
    m_members.clear();
    m_document = true;
  }

  // Tells which of the two stores below holds the arguments; the other one is empty.
  bool m_document = false;
  QList<JsonMembers::Member> m_members;
  QJsonObject m_object;
};

// Rows as the answer: an array, or one object when the client asked for exactly one.
HttpResponse rowsResponse(int status, const PgResult &result, const Parsed &p,
                          const JsonWriter::ArrayTypes &arrays, qint64 offset) {
  if (p.single) {
    // The client was promised exactly one object, so no row and several rows are both answered
    // with 406.
    if (result.rows() != 1)
      fail(406, "PGRST116", QStringLiteral("JSON object requested, multiple (or no) rows returned"),
           QStringLiteral("The result contains %1 rows").arg(result.rows()));
    QByteArray out;
    JsonWriter::appendRow(out, result, 0, arrays);
    return HttpResponse::json(status, out).withHeader("Content-Type", kObjectMedia + "; charset=utf-8");
  }
  HttpResponse r = HttpResponse::json(status, JsonWriter::rows(result, arrays));
  const QByteArray range = result.rows() == 0 ? QByteArray("*/*")
                                              : QByteArray::number(offset) + '-' +
                                                    QByteArray::number(offset + result.rows() - 1) + "/*";
  r.withHeader("Content-Range", range);
  return r;
}

QList<QByteArray> columnNames(const Catalog::Table &t) {
  QList<QByteArray> out;
  for (const auto &c : t.columns) out.append(c.name);
  return out;
}

}  // namespace

HttpResponse RestApi::error(int status, const QByteArray &code, const QString &message,
                            const QString &details, const QString &hint) {
  // Details and hint are sent as JSON null when empty, so the body has the same four members each
  // time.
  QJsonObject body{{QStringLiteral("code"), QString::fromUtf8(code)},
                   {QStringLiteral("message"), message},
                   {QStringLiteral("details"), details.isEmpty() ? QJsonValue() : QJsonValue(details)},
                   {QStringLiteral("hint"), hint.isEmpty() ? QJsonValue() : QJsonValue(hint)}};
  return HttpResponse::json(status, body);
}

HttpResponse RestApi::errorResponse(const PgError &e, bool anonymous) {
  const QByteArray &s = e.sqlState;
  // The first match decides, so single codes must stay ahead of their class: P0001 gives 400
  // although the rest of P0 gives 500, and 25006 gives 405 ahead of class 25. A state matching
  // nothing stays 400, for example 22P02 for malformed input. A procedure can pick its own status
  // by raising PT and three digits: PT404 answers 404. Missing privilege (42501) is 401 for an
  // anonymous caller and 403 for one already identified.
  int status = 400;
  if (s.startsWith("PT") && s.size() == 5 && s.mid(2).toInt() >= 100)
    status = s.mid(2).toInt();
  else if (s == "42501")
    status = anonymous ? 401 : 403;
  else if (s == "23503" || s == "23505")
    status = 409;
  else if (s == "42883" || s == "42P01")
    status = 404;
  else if (s == "25006")
    status = 405;
  else if (s == "P0001")
    status = 400;
  else if (s.startsWith("08") || s.startsWith("53"))
    status = 503;
  else if (s.startsWith("0L") || s.startsWith("0P") || s.startsWith("28"))
    status = 403;
  else if (s.startsWith("54"))
    status = 413;
  else if (s.startsWith("09") || s.startsWith("25") || s.startsWith("2D") || s.startsWith("38") ||
           s.startsWith("39") || s.startsWith("3B") || s.startsWith("40") || s.startsWith("55") ||
           s.startsWith("57") || s.startsWith("58") || s.startsWith("F0") || s.startsWith("HV") ||
           s.startsWith("P0") || s.startsWith("XX"))
    status = 500;
  // Only failures on the server's side are logged; client errors go into the answer alone.
  if (status >= 500)
    std::fprintf(stderr, "Rest.query error: %s (%s)\n", e.message.constData(), s.constData());
  return error(status, s, QString::fromUtf8(e.message), QString::fromUtf8(e.detail),
               QString::fromUtf8(e.hint));
}

// Runs one statement behind a set-up statement in the same transaction. The `true` passed to
// set_config limits each setting to that transaction, so role and claims do not carry over to the
// next request on the connection. A role other than the two named runs as anon. `query` is what
// readFacts produced and is empty for writes and calls. `reuse` is set by rpc for statements whose
// text depends just on the procedure and the arguments given, not on filters or limits.
PgResult RestApi::runAs(const Caller &caller, const QByteArray &sql, const PgParams &params,
                        const QByteArray &query, bool reuse) {
  // The role name comes from a fixed set checked when the token was read.
  const QByteArray role = caller.role == "service_role"    ? "service_role"
                          : caller.role == "authenticated" ? "authenticated"
                                                           : "anon";
  const QByteArray &claims = caller.claimsJson;
  try {
    // The session is already known to be good, so the settings alone are enough.
    if (caller.sessionChecked)
      return m_context.db.execInTransaction(
          "qv_open", "SELECT set_config('role', $1, true), set_config('statement_timeout', '30s', true), "
                     "set_config('request.jwt.claims', $2, true), set_config('request.query', $3, true)",
          {role, claims, query}, sql, params, reuse ? role : QByteArray());
    // The session check opens the transaction: a signed-out session sets nothing and stops the
    // statement behind it.
    PgResult result = m_context.db.execInTransaction(
        "qv_open_session", "SELECT auth.open_request($1::uuid, $2::uuid, $3, $4, $5)",
        {caller.sessionId.toUtf8(), caller.userId.toUtf8(), role, claims, query}, sql, params,
        reuse ? role : QByteArray());
    // Reached only when the statement succeeded. After a PgError the flag stays unset, and handle
    // asks for the check itself.
    caller.sessionChecked = true;
    return result;
  } catch (const PgError &e) {
    // QV401 marks an ended session. It gets its own type because errorResponse knows no such state
    // and would answer 400, whereas route turns SessionEnded into a 401.
    if (e.sqlState != "QV401") throw;
    throw SessionEnded{};
  }
}

// The token is judged before lookups are counted, so a refused token uses up none of the address's
// allowance. Only then is the request routed.
HttpResponse RestApi::handle(const HttpRequest &request, const QString &subpath) {
  const QByteArray token = ServerContext::bearerToken(request);
  if (token.isEmpty()) return error(401, "PGRST301", QStringLiteral("No API key found in request"));
  Caller caller;
  // Defers the session check so that it goes along with the first statement in runAs.
  switch (m_context.caller(token, &caller, /*deferSessionCheck=*/true)) {
    case Jwt::Check::Valid:
      break;
    case Jwt::Check::Expired:
      return error(401, "PGRST303", QStringLiteral("JWT expired"));
    default:
      return error(401, "PGRST301", QStringLiteral("JWT could not be decoded or is invalid"));
  }
  if (isAccountLookup(request, subpath) && !allowLookup(request))
    return error(429, "PGRST429", QStringLiteral("Too many requests"),
                 QStringLiteral("account lookups are limited per minute"));
  HttpResponse response = route(request, subpath, caller);
  // An answer given before any statement ran (an unknown table or procedure, a bad request) still
  // refuses a signed-out session.
  if (!caller.sessionChecked) {
    // Called without the deferral, so the check happens now. Only Expired replaces the answer; any
    // other outcome lets the response stand.
    Caller checked;
    if (m_context.caller(token, &checked) == Jwt::Check::Expired)
      return error(401, "PGRST303", QStringLiteral("JWT expired"));
  }
  return response;
}

HttpResponse RestApi::route(const HttpRequest &request, const QString &subpath, const Caller &caller) {
  // The leading slash makes the first part empty: "/profiles" splits into "" and "profiles",
  // "/rpc/name" into "", "rpc" and "name". That is why two parts mean a table and three a
  // procedure.
  QStringList parts = subpath.split(QLatin1Char('/'));
  try {
    if (parts.size() == 2 && !parts[1].isEmpty()) return table(request, parts[1].toUtf8(), caller);
    if (parts.size() == 3 && parts[1] == QLatin1String("rpc") && !parts[2].isEmpty()) {
      try {
        return rpc(request, parts[2].toUtf8(), caller);
      } catch (const PgError &e) {
        // The procedure changed since the catalog was read (e.g. migrations applied to a running
        // gateway): read the catalog again and resolve the call once more.
        if (e.sqlState != "42883") throw;
        // There is one retry only. A second 42883 leaves this handler, reaches the outer catch and
        // is answered with 404.
        m_context.refreshCatalog(0);
        return rpc(request, parts[2].toUtf8(), caller);
      }
    }
  } catch (const PgError &e) {
    // Anonymous means neither a signed-in user nor the service role; it decides between 401 and
    // 403 for a missing privilege.
    return errorResponse(e, !caller.isUser() && caller.role != "service_role");
  } catch (const SessionEnded &) {
    return error(401, "PGRST303", QStringLiteral("JWT expired"));
  }
  return error(404, "PGRST125", QStringLiteral("Invalid path specified in request URL"));
}

// Picks the requests counted by allowLookup: the signup status call, and reads of profiles
// filtered by email or display name. The operator plays no part, and reading a profile by id is
// not counted.
bool RestApi::isAccountLookup(const HttpRequest &request, const QString &subpath) const {
  if (subpath == QLatin1String("/rpc/email_signup_status")) return true;
  if (subpath != QLatin1String("/profiles") || request.method != "GET") return false;
  return request.hasQuery(QStringLiteral("email")) || request.hasQuery(QStringLiteral("display_name"));
}

// Keeps a sliding window of 60 seconds per address key, holding the times of accepted lookups,
// oldest first. With a limit of 3 and lookups at 0, 10 and 20 s, one at 30 s is refused and one at
// 60 s passes, as the first has dropped out. A refused lookup is not recorded, so trying again
// does not prolong the wait.
bool RestApi::allowLookup(const HttpRequest &request) {
  const qint64 limit = m_context.config.lookupsPerMinute;
  // A limit of zero or less switches the throttle off.
  if (limit <= 0) return true;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // Held until the return, because `times` refers into the shared map.
  std::lock_guard lock(m_lookupsMutex);
  if (m_lookups.size() > 10000) m_lookups.clear();  // bounded memory under address churn
  // Taken after the clearing above, which would leave the reference dangling. An address not seen
  // before gets an empty list.
  QList<qint64> &times = m_lookups[request.addressKey];
  while (!times.isEmpty() && times.first() <= now - 60000) times.removeFirst();
  if (times.size() >= limit) return false;
  times.append(now);
  return true;
}

HttpResponse RestApi::table(const HttpRequest &request, const QByteArray &name, const Caller &caller) {
  // The pointer belongs to the catalog, so it is fetched again after each refresh instead of being
  // kept across one.
  const Catalog::Table *t = m_context.catalog.table(name);
  if (!t) {
    m_context.refreshCatalog();
    t = m_context.catalog.table(name);
  }
  if (!t)
    return error(404, "PGRST205",
                 QStringLiteral("Could not find the table 'public.%1' in the schema cache")
                     .arg(QString::fromUtf8(name)));
  // Parsed after the table is found, so an unknown table answers 404 even when its query is
  // malformed.
  const Parsed p = parseRequest(request);
  // `known` captures this list by reference and therefore sees the new columns once it is replaced
  // after a refresh.
  QList<QByteArray> columns = columnNames(*t);
  // A column added since the catalog was read: read it again once.
  auto known = [&](const QByteArray &c) { return findColumn(columns, c) != nullptr; };
  bool missing = false;
  for (const auto &f : p.filters) missing |= !known(f.column);
  for (const auto &o : p.order) missing |= !known(o.column);
  for (const auto &s : p.select) missing |= !known(s);
  // A name still unknown after the refresh is not refused here; appendConditions and selectList
  // report it when they use it.
  if (missing) {
    m_context.refreshCatalog();
    t = m_context.catalog.table(name);
    if (!t)
      return error(404, "PGRST205",
                   QStringLiteral("Could not find the table 'public.%1' in the schema cache")
                       .arg(QString::fromUtf8(name)));
    columns = columnNames(*t);
  }
  const QByteArray relation = "public." + quoteIdent(name);
  const auto &arrays = m_context.catalog.arrayTypes();
  const bool representation = p.prefer.contains("return=representation");
  Sql sql;

  if (request.method == "GET" || request.method == "HEAD") {
    sql.text = "SELECT " + selectList(p, columns, name) + " FROM " + relation + " AS _t";
    appendConditions(sql, p, columns, name, true);
    // Only reads of a table hand their filters and limit to the row policies.
    const PgResult result = runAs(caller, sql.text, sql.params, readFacts(p));
    HttpResponse r = rowsResponse(200, result, p, arrays, p.offset);
    // HEAD runs the same query, so status and Content-Range match those of a GET, and just the
    // body is dropped.
    if (request.method == "HEAD") r.body.clear();
    return r;
  }

  if (request.method == "POST") {
    // A single object is treated as an array of one row, so both forms share the code below.
    const QJsonValue body = parseBody(request.body);
    QJsonArray rows;
    if (body.isObject())
      rows.append(body);
    else if (body.isArray())
      rows = body.toArray();
    else
      fail(400, "PGRST102", QStringLiteral("Empty or invalid json"));
    // Nothing to insert, so no statement runs; handle then still makes the session check.
    if (rows.isEmpty())
      return representation ? HttpResponse::json(201, QByteArray("[]")) : HttpResponse::empty(201);
    QStringList keys;
    for (qsizetype i = 0; i < rows.size(); ++i) {
      if (!rows[i].isObject()) fail(400, "PGRST102", QStringLiteral("Empty or invalid json"));
      // QJsonObject returns its keys sorted, so {"a":1,"b":2} and {"b":3,"a":4} match. The rows
      // share one column list, and a key absent from a row would be inserted as NULL and not as
      // the column's default.
      QStringList these = rows[i].toObject().keys();
      if (i == 0)
        keys = these;
      else if (these != keys)
        fail(400, "PGRST102", QStringLiteral("All object keys must match"));
    }
    if (keys.isEmpty())
      fail(400, "PGRST102", QStringLiteral("Empty or invalid json"), QStringLiteral("no columns"));
    QList<QByteArray> quoted;
    // Body keys become part of the statement's text, so each must be a catalog column before it is
    // quoted.
    for (const QString &k : keys) {
      if (!known(k.toUtf8()))
        fail(400, "PGRST204",
             QStringLiteral("Could not find the '%1' column of '%2' in the schema cache")
                 .arg(k, QString::fromUtf8(name)));
      quoted.append(quoteIdent(k.toUtf8()));
    }
    // The same list is used for the insert and its select, which keeps the columns aligned.
    // Columns not in it get their defaults. json_populate_recordset converts each member to the
    // column's type, and all rows travel as the single parameter $1.
    const QByteArray list = quoted.join(", ");
    sql.text = "INSERT INTO " + relation + " AS _t (" + list + ") SELECT " + list +
               " FROM json_populate_recordset(NULL::" + relation + ", " +
               sql.bind(QJsonDocument(rows).toJson(QJsonDocument::Compact)) + "::json)";
    const bool merge = p.prefer.contains("resolution=merge-duplicates");
    const bool ignore = p.prefer.contains("resolution=ignore-duplicates");
    if (merge || ignore) {
      // PostgreSQL accepts a conflict target only if a unique index or constraint covers exactly
      // these columns. Without on_conflict the primary key is used.
      QList<QByteArray> target = p.onConflict.isEmpty() ? t->primaryKey : p.onConflict;
      if (target.isEmpty())
        fail(400, "PGRST100", QStringLiteral("on_conflict is required for a table without a primary key"));
      QList<QByteArray> quotedTarget;
      for (const QByteArray &c : target) {
        if (!known(c))
          fail(400, "42703",
               QStringLiteral("column %1.%2 does not exist")
                   .arg(QString::fromUtf8(name), QString::fromUtf8(c)));
        quotedTarget.append(quoteIdent(c));
      }
      sql.text += " ON CONFLICT (" + quotedTarget.join(", ") + ")";
      // Tested first, so ignore wins if both resolutions are asked for. Rows skipped by DO NOTHING
      // do not show up in RETURNING.
      if (ignore) {
        sql.text += " DO NOTHING";
      } else {
        QList<QByteArray> sets;
        // EXCLUDED is the row that could not be inserted. Only the columns sent are overwritten;
        // the others keep their stored values.
        for (const QByteArray &c : quoted) sets.append(c + " = EXCLUDED." + c);
        sql.text += " DO UPDATE SET " + sets.join(", ");
      }
    }
    if (representation) sql.text += " RETURNING " + selectList(p, columns, name);
    const PgResult result = runAs(caller, sql.text, sql.params);
    if (!representation) return HttpResponse::empty(201);
    return rowsResponse(201, result, p, arrays, 0);
  }

  if (request.method == "PATCH") {
    const QJsonValue body = parseBody(request.body);
    if (!body.isObject())
      fail(400, "PGRST102", QStringLiteral("Empty or invalid json"), QStringLiteral("an object is expected"));
    const QStringList keys = body.toObject().keys();
    // Nothing to change, so no statement runs and the answer reports no rows.
    if (keys.isEmpty())
      return representation ? HttpResponse::json(200, QByteArray("[]")) : HttpResponse::empty(204);
    QList<QByteArray> sets;
    for (const QString &k : keys) {
      if (!known(k.toUtf8()))
        fail(400, "PGRST204",
             QStringLiteral("Could not find the '%1' column of '%2' in the schema cache")
                 .arg(k, QString::fromUtf8(name)));
      // _r is the body as one record of the table's type, in which members not sent are NULL.
      // Setting only the keys sent keeps those nulls from overwriting stored values.
      sets.append(quoteIdent(k.toUtf8()) + " = _r." + quoteIdent(k.toUtf8()));
    }
    sql.text = "UPDATE " + relation + " AS _t SET " + sets.join(", ") +
               " FROM json_populate_record(NULL::" + relation + ", " +
               sql.bind(QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact)) + "::json) AS _r";
    // Called once the body is bound, and ahead of RETURNING, which must follow WHERE.
    appendConditions(sql, p, columns, name, false);
    if (representation) sql.text += " RETURNING " + selectList(p, columns, name);
    const PgResult result = runAs(caller, sql.text, sql.params);
    if (!representation) return HttpResponse::empty(204);
    return rowsResponse(200, result, p, arrays, 0);
  }

  if (request.method == "DELETE") {
    sql.text = "DELETE FROM " + relation + " AS _t";
    appendConditions(sql, p, columns, name, false);
    if (representation) sql.text += " RETURNING " + selectList(p, columns, name);
    const PgResult result = runAs(caller, sql.text, sql.params);
    if (!representation) return HttpResponse::empty(204);
    return rowsResponse(200, result, p, arrays, 0);
  }

  return error(405, "PGRST117",
               QStringLiteral("Unsupported HTTP method: %1").arg(QString::fromUtf8(request.method)));
}

HttpResponse RestApi::rpc(const HttpRequest &request, const QByteArray &name, const Caller &caller) {
  if (request.method != "POST")
    return error(405, "PGRST117",
                 QStringLiteral("Unsupported HTTP method: %1").arg(QString::fromUtf8(request.method)));
  CallArgs args(request.body);

  // Every parameter without a default is given, and every name given is a parameter.
  auto matches = [&](const Catalog::Function &f) {
    // With parameters a, b and a defaulted c, the names {a,b} match, {a,c} fails at b, and {a,b,x}
    // finds 2 of 3 names and fails the final count. The index test works because PostgreSQL allows
    // defaults only on the last parameters.
    qsizetype given = 0;
    for (qsizetype i = 0; i < f.argKeys.size(); ++i) {
      if (args.contains(f, i))
        ++given;
      else if (i < f.argKeys.size() - f.defaults)
        return false;
    }
    return given == args.size();
  };
  // Among overloads the first match in the catalog's order is taken.
  auto find = [&]() -> const Catalog::Function * {
    for (const Catalog::Function *f : m_context.catalog.functions(name))
      if (matches(*f)) return f;
    return nullptr;
  };
  const Catalog::Function *f = find();
  if (!f) {
    // The procedure may be newer than the catalog, so it is read again once before the call is
    // refused.
    m_context.refreshCatalog();
    f = find();
  }
  if (!f) {
    QStringList keys = args.keys();
    // Sorted so that the message does not depend on the order of names in the body.
    std::sort(keys.begin(), keys.end());
    const QString fn = QStringLiteral("public.") + QString::fromUtf8(name);
    const QString message =
        keys.isEmpty()
            ? QStringLiteral("Could not find the function %1 without parameters in the schema cache").arg(fn)
            : QStringLiteral("Could not find the function %1(%2) in the schema cache")
                  .arg(fn, keys.join(QStringLiteral(", ")));
    const QString details = keys.isEmpty() ? QStringLiteral(
                                                 "Searched for the function %1 without parameters, but no "
                                                 "matches were found in the schema cache.")
                                                 .arg(fn)
                                           : QStringLiteral(
                                                 "Searched for the function %1 with parameters %2, but no "
                                                 "matches were found in the schema cache.")
                                                 .arg(fn, keys.join(QStringLiteral(", ")));
    return error(404, "PGRST202", message, details);
  }

  const Parsed p = parseRequest(request);
  // A page by key (order=id.asc, limit, at most id=gt.<key>, any id=lt/lte.<end>) of a procedure
  // that takes the key and the page size is handed to it, so the page costs the procedure one page;
  // the conditions (an end among them) are still applied to what it returns.
  if (f->returnsComposite && f->argNames.contains("p_after_id") && f->argNames.contains("p_limit") &&
      f->outColumns.contains("id") && !args.contains(QStringLiteral("p_after_id")) &&
      !args.contains(QStringLiteral("p_limit")) && p.limit >= 0 && p.offset == 0 && p.order.size() == 1 &&
      p.order.first().column == "id" && !p.order.first().descending && p.order.first().nulls == 0) {
    // `id=gt.40&id=lte.90&order=id.asc&limit=20` calls the procedure with p_after_id 40 and
    // p_limit 20. The first plain gt is the key; a second one, a negated filter or another column
    // sets `other` and leaves the arguments alone, because rows dropped after the procedure's own
    // limit would leave the page short.
    const Filter *key = nullptr;
    bool other = false;
    for (const Filter &filter : p.filters) {
      const bool onID = filter.column == "id" && !filter.negate;
      if (onID && filter.op == "gt" && !key) key = &filter;
      else if (!onID || (filter.op != "lt" && filter.op != "lte")) other = true;
    }
    if (!other) {
      // f matched without p_after_id and p_limit, so both have defaults. Adding them keeps the
      // call valid, and without a key the default start applies.
      if (key) args.insert(QStringLiteral("p_after_id"), key->value);
      args.insert(QStringLiteral("p_limit"), p.limit);
    }
  }
  Sql sql;
  QByteArray call = "public." + quoteIdent(name) + '(';
  call.reserve(call.size() + 32 * f->argKeys.size());
  // An argument not given is left out so that PostgreSQL applies its default. The placeholder
  // number therefore counts bound values, not i: if argument 1 is skipped, argument 2 gets $2.
  // argCalls[i] supplies the text up to that number.
  for (qsizetype i = 0; i < f->argKeys.size(); ++i) {
    if (!args.contains(*f, i)) continue;
    // Nothing else is bound before the arguments, so an empty list means this is the first one and
    // needs no comma.
    if (!sql.params.isEmpty()) call += ", ";
    sql.params.append(args.param(*f, i));
    call += f->argCalls[i];
    call += QByteArray::number(sql.params.size());
    call += "::";
    call += f->argTypes[i];
  }
  call += ')';
  const auto &arrays = m_context.catalog.arrayTypes();

  if (f->returnsVoid) {
    sql.text = "SELECT " + call;
    runAs(caller, sql.text, sql.params, {}, true);
    return HttpResponse::empty(204);
  }
  if (f->returnsComposite) {
    // The call stands in for a table under the alias _t and outColumns for its columns, so select,
    // filters, order and range work as they do on a table. Filter values are numbered after the
    // arguments.
    sql.text = "SELECT " + selectList(p, f->outColumns, name) + " FROM " + call + " AS _t";
    appendConditions(sql, p, f->outColumns, name, true);
    const PgResult result = runAs(caller, sql.text, sql.params);
    // A procedure returning one row answers with a bare object, or null when a filter removed the
    // row. If the client asked for the object media type, rowsResponse answers 406 instead of
    // null.
    if (!f->returnsSet && !p.single) {
      if (result.rows() == 0) return HttpResponse::json(200, QByteArray("null"));
      QByteArray out;
      JsonWriter::appendRow(out, result, 0, arrays);
      return HttpResponse::json(200, out);
    }
    return rowsResponse(200, result, p, arrays, p.offset);
  }
  if (f->returnsSet) {
    // For a function returning plain values the alias also names its single column, so `_t` is the
    // value itself. There are no catalog columns to select or filter by, so only limit and offset
    // apply.
    sql.text = "SELECT _t FROM " + call + " AS _t";
    if (p.limit >= 0) sql.text += " LIMIT " + QByteArray::number(p.limit);
    if (p.offset > 0) sql.text += " OFFSET " + QByteArray::number(p.offset);
    const PgResult result = runAs(caller, sql.text, sql.params);
    QByteArray out = "[";
    for (int r = 0; r < result.rows(); ++r) {
      if (r) out += ',';
      if (result.isNull(r, 0))
        out += "null";
      else
        JsonWriter::appendValue(out, result.raw(r, 0), result.length(r, 0), result.type(0), arrays);
    }
    out += ']';
    return HttpResponse::json(200, out);
  }
  // A single plain value is written as JSON on its own, with SQL NULL as null. Filters and limits
  // add nothing to the text, hence `reuse`.
  sql.text = "SELECT " + call;
  const PgResult result = runAs(caller, sql.text, sql.params, {}, true);
  QByteArray out;
  if (result.rows() == 0 || result.isNull(0, 0))
    out = "null";
  else
    JsonWriter::appendValue(out, result.raw(0, 0), result.length(0, 0), result.type(0), arrays);
  return HttpResponse::json(200, out);
}

// The bare table's model of the table benches: the texts as strings, and a picture column that
// decodes each row's file (the same decoder and size as the app) on two workers the first time the
// row is shown, boxes it at `box` and keeps it; rows without a file show none.
#pragma once

#include "TableBenchData.h"
#include "images/ReferenceImageCache.h"
#include "table/ThumbnailProvider.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QThreadPool>

namespace tablebench {

class BareModel final : public QAbstractTableModel {
public:
  BareModel(const Data &data, QSize box, QObject *parent)
      : QAbstractTableModel(parent), m_rows(data.rows), m_files(data.files), m_headers(data.headers), m_box(box) {
    m_pool.setMaxThreadCount(2);
  }
  ~BareModel() override { m_pool.waitForDone(); }
  int rowCount(const QModelIndex &) const override { return int(m_rows.size()); }
  int columnCount(const QModelIndex &) const override { return int(m_headers.size()) + 1; }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == 0 ? QStringLiteral("画面") : m_headers.value(section - 1);
  }
  QVariant data(const QModelIndex &index, int role) const override {
    const int row = index.row();
    if (index.column() > 0) return role == Qt::DisplayRole ? QVariant(m_rows[row].value(index.column() - 1)) : QVariant();
    if (role == Qt::UserRole) return !m_files.value(row).isEmpty();  // whether the row has a picture
    if (role != Qt::DecorationRole || m_files.value(row).isEmpty()) return {};
    if (auto it = m_pictures.constFind(row); it != m_pictures.cend()) return *it;
    if (!m_loading.contains(row)) {
      m_loading.insert(row);
      QPointer<const BareModel> self(this);
      const QString file = m_files[row];
      const QSize box = m_box;
      const int pixels = ReferenceImageCache::thumbnailPixels();
      m_pool.start([self, row, file, box, pixels] {
        const QImage boxed = LocalThumbnailProvider::loadThumbnail(file, pixels)
                                 .scaled(box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                                 .copy(QRect(QPoint(0, 0), box));
        QMetaObject::invokeMethod(qApp, [self, row, boxed] {
          if (self) const_cast<BareModel *>(self.data())->arrived(row, boxed);
        });
      });
    }
    return {};
  }

private:
  void arrived(int row, const QImage &image) {
    m_loading.remove(row);
    m_pictures.insert(row, QPixmap::fromImage(image));
    emit dataChanged(index(row, 0), index(row, 0), {Qt::DecorationRole});
  }

  QList<QStringList> m_rows;
  QStringList m_files;
  QStringList m_headers;
  QSize m_box;
  mutable QHash<int, QPixmap> m_pictures;
  mutable QSet<int> m_loading;
  mutable QThreadPool m_pool;
};

}  // namespace tablebench

#pragma once
// What the main window's memory grid and the editor's memory-type grid share: one row per
// address, the address column fixed and one column edited in place; a delegate that can close
// its open cell editor; a title row painted by the grid's own rule.

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>

class AddressGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int AddressColumn = 0;

    AddressGridModel(int rows, int columns, int editableColumn, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // The address column can be neither chosen nor edited; the editable column takes text.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Only the editable column takes text, through `writeText`.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

protected:
    virtual void writeText(const QModelIndex &index, const QString &text) = 0;

private:
    const int rows_;
    const int columns_;
    const int editableColumn_;
};

class AddressGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    // Keeps what is typed in the open cell editor, if any, and closes it.
    void finishEditing();

protected:
    // The cell editor just made, for `finishEditing`.
    void keep(QWidget *editor) const { editor_ = editor; }

private:
    mutable QPointer<QWidget> editor_;
};

class AddressGridHeader : public QHeaderView {
    Q_OBJECT
public:
    using PaintTitle = void (*)(QPainter *painter, const QRect &rect, const QString &text, const QFont &font);

    AddressGridHeader(PaintTitle paintTitle, QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    PaintTitle paintTitle_;
};

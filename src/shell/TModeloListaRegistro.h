#pragma once
// The read-only list of the registry's taxpayers that "Meu Painel" shows until the home panel
// exists: CPF, name, receipt and status, ordered by name.

#include <platform/Resultado.h>

#include <QAbstractTableModel>
#include <QList>
#include <QString>

class TModeloListaRegistro : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TModeloListaRegistro(QObject* pai = nullptr);

    // Reads the registry again; on failure the list is empty and the message says why.
    ResultadoSimples Atualizar();
    // Empties the list (a year without a database).
    void Fechar();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;

private:
    struct TLinha
    {
        QString FCpf, FNome, FRecibo, FStatus;
    };
    QList<TLinha> FLinhas;
};

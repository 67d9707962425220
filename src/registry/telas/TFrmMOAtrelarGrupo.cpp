#include "TFrmMOAtrelarGrupo.h"

#include "../TContribuinte.h"
#include "../TGrupo.h"

#include <common/Log.h>

#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>

#include <QHBoxLayout>
#include <QLabel>

TFrmMOAtrelarGrupo::TFrmMOAtrelarGrupo(const TExercicio& exercicio, QWidget* pai,
                                       const QString& ListaCPF)
    : TFrmMOAtualizar(pai), FExercicio(exercicio)
{
    setWindowTitle(QStringLiteral("Atrelar Grupo"));
    setObjectName(QStringLiteral("FrmMOAtrelarGrupo"));
    resize(460, 200);
    btnAtualizar->hide();
    // Each ";" closes an entry; the text after the last one is the last entry.
    FListaCPF = ListaCPF.split(QLatin1Char(';'));

    auto* titulo = new QLabel(
        QStringLiteral("Selecione o grupo desejado para atrelar aos colaboradores."), pnlBotoes);
    titulo->setGeometry(10, 12, 440, 20);

    auto* linha = new QHBoxLayout(pnlDetalhe);
    linha->setContentsMargins(10, 4, 10, 4);
    linha->addWidget(new QLabel(QStringLiteral("Selecionar Grupo: "), pnlDetalhe));
    cbbGrupo = new TMOFlatComboBox(pnlDetalhe);
    cbbGrupo->setObjectName(QStringLiteral("cbbGrupo"));
    TGrupo grupo(FExercicio);
    cbbGrupo->addItems(grupo.CarregarCombobox());
    cbbGrupo->setCurrentIndex(0);
    linha->addWidget(cbbGrupo, 1);

    auto* botoes = new QHBoxLayout(pnlGrade);
    botoes->setContentsMargins(10, 4, 10, 4);
    botoes->addStretch(1);
    btnSalvar = new TMOFlatButton(QStringLiteral("&Salvar"), pnlGrade);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setFixedSize(100, 30);
    btnCancelar = new TMOFlatButton(QStringLiteral("&Cancelar"), pnlGrade);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setFixedSize(100, 30);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { Salvar(); });
    connect(btnCancelar, &QAbstractButton::clicked, this,
            [this] { done(TMOFlatButton::mrCancel); });
}

qint64 TFrmMOAtrelarGrupo::GrupoDaEntrada(const QString& entrada)
{
    const int traco = entrada.indexOf(QLatin1Char('-'));
    const QString codigo = (traco < 0 ? entrada : entrada.left(traco)).trimmed();
    bool ok = false;
    const qint64 id = codigo.toLongLong(&ok);
    return ok ? id : 0;
}

void TFrmMOAtrelarGrupo::Salvar()
{
    // The group is taken by its id: two groups may share one description.
    const QString texto = cbbGrupo->currentText();
    const int traco = texto.indexOf(QLatin1Char('-'));
    FGrupoSelecionado = (traco < 0 ? texto : texto.mid(traco + 1)).trimmed();
    qint64 grupoId = GrupoDaEntrada(texto);
    if (traco < 0 && grupoId == 0) {
        TGrupo g(FExercicio);
        grupoId = g.RetornaCodigo(FGrupoSelecionado);
    }
    if (grupoId > 0) {
        TGrupo g(FExercicio);
        if (!g.Ler(grupoId))
            grupoId = 0;
    }
    FNaoAlterados.clear();
    for (const QString& cpf : std::as_const(FListaCPF)) {
        if (cpf.trimmed().isEmpty())
            continue;
        TContribuinte c(FExercicio);
        const auto id = c.PesquisarCpf(cpf.trimmed());
        QString erro;
        if (!id)
            erro = id.Erro();
        else if (id.Valor().isEmpty())
            continue;
        else {
            c.FGrupoId = grupoId > 0 ? QString::number(grupoId) : QString();
            const auto r = c.AlterarContribuinte(id.Valor().toLongLong(), true);
            if (!r.Ok())
                erro = r.Erro();
        }
        if (!erro.isEmpty()) {
            RegistrarLog(QStringLiteral("unFrmMOAtrelarGrupo"), QStringLiteral("Salvar"),
                         QStringLiteral("Erro : ") + cpf + QStringLiteral(" - ") + erro);
            FNaoAlterados << cpf.trimmed();
        }
    }
    done(TMOFlatButton::mrOk);
}

// What the two protocol editors build and check alike.

#include "EditorProtocolo.h"

#include "TGradeItensProtocolo.h"
#include "TfrmPesquisaHistorico.h"

#include <office/protocolos/TEdicaoProtocolo.h>
#include <office/protocolos/TProtocolo.h>

#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <platform/ServicoDialogos.h>

#include <QDir>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace EditorProtocolo {

// Supplies the pieces that the protocol editors put together: the builders create named widgets
// under `dono` and hand them back through references or return values, and LigarGrade gives the
// item grid its search window and its way out to the save button. On saving, ConferirItensEAssunto
// comes first and PreencherProtocolo then copies the grid into an STR_PTC; both take the item
// count from the caller. SaidaDoUsuario tells an editor's event handling whether a field was
// really left by the user.
void MontarBarra(QWidget* dono, QVBoxLayout* layout, TMOFlatButton*& salvar,
                 TMOFlatButton*& cancelar)
{
    auto* barra = new QHBoxLayout();
    salvar = new TMOFlatButton(QStringLiteral("Salvar"), dono);
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    cancelar = new TMOFlatButton(QStringLiteral("Cancelar"), dono);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (TMOFlatButton* b : {salvar, cancelar}) {
        b->setMinimumSize(90, 30);
        barra->addWidget(b);
    }
    barra->addStretch();
    layout->addLayout(barra);
}

QFormLayout* MontarDestinatario(QWidget* dono, QVBoxLayout* layout)
{
    auto* titulo = new QLabel(QStringLiteral("Destinatário"), dono);
    // Starts from the label's own font, so only the weight changes and the family and size stay
    // those of the screen.
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    layout->addWidget(titulo);
    auto* campos = new QFormLayout();
    layout->addLayout(campos);
    return campos;
}

// Both labels start empty, and the caller fills them through the returned pointers once the
// addressee is known.
void MontarContato(QWidget* dono, QFormLayout* campos, QLabel*& endereco, QLabel*& telefone)
{
    endereco = new QLabel(dono);
    endereco->setObjectName(QStringLiteral("lblEndereco"));
    campos->addRow(QStringLiteral("Endereço"), endereco);
    telefone = new QLabel(dono);
    telefone->setObjectName(QStringLiteral("lblTelefone"));
    campos->addRow(QStringLiteral("Telefone"), telefone);
}

QLineEdit* MontarAssunto(QWidget* dono, QFormLayout* campos, int maximo)
{
    auto* assunto = new QLineEdit(dono);
    assunto->setObjectName(QStringLiteral("edAssunto"));
    Aparencia::MontaEditPadraoCadastro(assunto);
    assunto->setMaxLength(maximo);
    campos->addRow(QStringLiteral("Assunto"), assunto);
    return assunto;
}

void LigarGrade(QWidget* dono, TGradeItensProtocolo* grade, QWidget* salvar)
{
    // The exercise is copied into the function, but `dono` and `salvar` are kept as plain
    // pointers, so both must live as long as the grid can call them.
    grade->FPesquisar = [dono, exercicio = grade->Exercicio()](QString& codigo,
                                                               QString& descricao) {
        // The window is a child of `dono` and could be destroyed while it is shown. The QPointer
        // then turns null, the texts come back empty and the delete does nothing.
        QPointer<TfrmPesquisaHistorico> p(new TfrmPesquisaHistorico(exercicio, dono));
        Dialogos().ExibirJanela(p);
        codigo = p ? p->Codigo : QString();
        descricao = p ? p->descricao : QString();
        delete p.data();
        // An empty code tells the grid that nothing was picked.
        return !codigo.isEmpty();
    };
    grade->FIrParaSalvar = [salvar] { salvar->setFocus(); };
}

// The items are checked before the subject, so with both missing only the first message appears. A
// subject made of spaces counts as missing.
bool ConferirItensEAssunto(TGradeItensProtocolo* grade, QLineEdit* assunto, int total)
{
    if (total == 0) {
        MostrarInformacao(QStringLiteral("Não é possível gravar um protocolo sem item."));
        grade->setFocus();
        return false;
    }
    if (assunto->text().trimmed().isEmpty()) {
        MostrarInformacao(QStringLiteral("O assunto deve ser informado."));
        assunto->setFocus();
        return false;
    }
    return true;
}

// Items are appended to `p.itens`, so the list has to arrive empty. The first `total` rows are
// taken without looking for gaps, so the filled rows must come first in the grid.
void PreencherProtocolo(const TExercicio& exercicio, STR_PTC& p, const TGradeItensProtocolo& grade,
                        int total, const QLineEdit* assunto)
{
    TParametros parametros(exercicio);
    parametros.Carregar(QDir(exercicio.Pasta()).filePath(QStringLiteral("Dados/Geral.xml")));
    // The clock is read once, so date and time belong to the same moment even when the save
    // happens at midnight.
    const QDateTime agora = AgoraLocal();
    p.data = agora.date().toString(QStringLiteral("dd/MM/yyyy"));
    p.hora = agora.time().toString(QStringLiteral("HH:mm:ss"));
    p.de = parametros.FEscritorio.FNome;
    p.totalitens = QString::number(total);
    p.assunto = assunto->text();
    for (int i = 0; i < total; ++i) {
        STR_IPTC it;
        // Grid rows count from 0 and items from 1: with a `total` of 3, rows 0 to 2 become items 1
        // to 3.
        it.numero = QString::number(i + 1);
        it.historico = grade.Texto(i, TGradeItensProtocolo::Codigo).trimmed();
        it.descricao = grade.Texto(i, TGradeItensProtocolo::Descricao);
        it.vencimento = grade.Texto(i, TGradeItensProtocolo::Vencimento).trimmed();
        it.competencia = grade.Texto(i, TGradeItensProtocolo::Competencia).trimmed();
        it.valor = EdicaoProtocolo::ValorParaGravar(grade.Texto(i, TGradeItensProtocolo::Valor));
        p.itens << it;
    }
}

bool SaidaDoUsuario(const QEvent* e)
{
    // The type has to be tested first, because the cast below is valid only for a focus event.
    if (e->type() != QEvent::FocusOut)
        return false;
    switch (static_cast<const QFocusEvent*>(e)->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason: return true;
    // Focus moved by a plain setFocus() call arrives as Qt::OtherFocusReason and ends here, as do
    // pop-ups and a change of active window.
    default: return false;
    }
}

}   // namespace EditorProtocolo

// Every modal form of the base-form family shown through the real dialog service and closed by
// its own way out (Salvar, Cancelar, the window's close): the caller's form survives its close.

#include "BaseAnalise.h"

#include <analysis/telas/TfrmMOResultadoAuditoria.h>
#include <analysis/telas/TfrmOutros.h>
#include <controls/telas/TDialogosQt.h>
#include <controls/telas/TMOFlatButton.h>
#include <registry/telas/TFrmMOAtrelarGrupo.h>
#include <registry/telas/TFrmMOAtrelarTabPreco.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class FormulariosModaisTest : public BaseAnalise
{
protected:
    void SetUp() override
    {
        BaseAnalise::SetUp();
        servicos.Instalar<IServicoDialogos>(std::make_shared<TDialogosQt>());
    }

    // Shows the form as its callers do and, once it is up, takes its way out; message boxes
    // that the way out raises are answered. Gives the dialog's result.
    static int ExibirEFechar(TfrmMOFormBase& form, const std::function<void()>& saida)
    {
        QPointer<TfrmMOFormBase> alvo(&form);
        bool saiu = false;
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                caixa->accept();
                return;
            }
            if (!saiu && alvo && alvo->isVisible()) {
                saiu = true;
                saida();
            }
        });
        vigia.start();
        return Dialogos().ExibirJanela(&form);
    }
};

TEST_F(FormulariosModaisTest, FormularioDoChamadorSobreviveAoFechamento)
{
    Cadastrar(CPF_A);
    TDeclaracao declaracao;
    TParametros parametros(ex);
    struct TCaso
    {
        const char* nome;
        std::function<void(FormulariosModaisTest&)> rodar;
    };
    const TCaso casos[] = {
        {"Atribuir Grupo - Salvar",
         [this](FormulariosModaisTest&) {
             TFrmMOAtrelarGrupo f(ex, nullptr, CPF_A);
             EXPECT_EQ(ExibirEFechar(f, [&] { QTest::mouseClick(f.btnSalvar, Qt::LeftButton); }),
                       TMOFlatButton::mrOk);
             EXPECT_FALSE(f.isVisible());
         }},
        {"Atribuir Grupo - Cancelar",
         [this](FormulariosModaisTest&) {
             TFrmMOAtrelarGrupo f(ex, nullptr, CPF_A);
             ExibirEFechar(f, [&] { QTest::mouseClick(f.btnCancelar, Qt::LeftButton); });
             EXPECT_FALSE(f.isVisible());
         }},
        {"Atribuir Tab. Preço - Salvar sem tabela, Cancelar",
         [this](FormulariosModaisTest&) {
             // Without any table "Salvar" is refused (its message answered by the watch) and
             // the dialog stays; Cancelar closes it.
             TFrmMOAtrelarTabPreco f(ex, nullptr, CPF_A);
             bool ficou = false;
             EXPECT_EQ(ExibirEFechar(f,
                                     [&] {
                                         QTimer::singleShot(0, &f, [&] {
                                             QTest::mouseClick(f.btnSalvar, Qt::LeftButton);
                                             ficou = f.isVisible();
                                             QTest::mouseClick(f.btnCancelar, Qt::LeftButton);
                                         });
                                     }),
                       TMOFlatButton::mrCancel);
             EXPECT_TRUE(ficou);
             EXPECT_FALSE(f.isVisible());
         }},
        {"Auditoria - fechar a janela",
         [&](FormulariosModaisTest&) {
             TfrmMOResultadoAuditoria f(ex, declaracao, Valor(), nullptr, &parametros);
             ExibirEFechar(f, [&] { f.close(); });
             EXPECT_FALSE(f.isVisible());
         }},
        {"Outros Recebimentos - fechar a janela",
         [&](FormulariosModaisTest&) {
             TfrmOutros f(ex);
             f.TipoOutros = 1;
             f.AnoBase = 2024;
             ExibirEFechar(f, [&] { f.close(); });
             EXPECT_FALSE(f.isVisible());
         }},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.rodar(*this);
    }
}

}   // namespace

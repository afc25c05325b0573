#include "Frm_EntretienEffectue.h"
#include "core/ExecutionSql.h"
#include "core/FormatNombre.h"
#include "core/Odometre.h"
#include "core/RegleSaisie.h"
#include "core/SqlLitteraux.h"
#include "ui/BoutonsDialogue.h"
#include "ui/DateNullable.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

namespace {

constexpr int longueurNote = 100;
// Readings are stored as NUMERIC(10,2).
constexpr double lectureMaximale = 99999999.99;
const CapaciteNombre capaciteLecture{.limite = 1e8, .decimales = 2};

} // namespace

Frm_EntretienEffectue::Frm_EntretienEffectue(Contexte& contexte, int cleVehicule, QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_EntretienEffectue"), EtatOuverture{}, parent),
      date_(new DateNullable(this)), lecture_(new QLineEdit(this)), unite_(new QLabel(this)),
      note_(new QPlainTextEdit(this)), vehicule_(cleVehicule),
      heures_(TypeLectureOdometre(contexte, cleVehicule) == 2) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    date_->setObjectName(QStringLiteral("DTPick"));
    date_->setAvecCase(false);
    lecture_->setObjectName(QStringLiteral("Txt_LectureODO"));
    lecture_->setAlignment(Qt::AlignRight);
    lecture_->setMaxLength(8); // what is typed; the value shown in full may be longer
    unite_->setObjectName(QStringLiteral("Lbl_UnDistance"));
    note_->setObjectName(QStringLiteral("Txt_Note"));
    note_->setTabChangesFocus(true);
    note_->setMaximumHeight(note_->fontMetrics().lineSpacing() * 4);
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        // The history keeps at most this many characters of a note.
        if (note_->toPlainText().size() > longueurNote) {
            const QSignalBlocker silence(note_);
            note_->setPlainText(note_->toPlainText().left(longueurNote));
            note_->moveCursor(QTextCursor::End);
        }
    });

    const auto libelle = [this](const char* nom) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nom));
        return l;
    };
    auto* grille = new QGridLayout(this);
    grille->addWidget(libelle("Lbl_Du"), 0, 0);
    grille->addWidget(date_, 0, 1, 1, 2);
    grille->addWidget(libelle("Lbl_ODO"), 1, 0);
    grille->addWidget(lecture_, 1, 1);
    grille->addWidget(unite_, 1, 2);
    grille->addWidget(libelle("Lbl_Note"), 2, 0, Qt::AlignTop);
    grille->addWidget(note_, 2, 1, 1, 2);
    QHBoxLayout* boutons = LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); });
    grille->addLayout(boutons, 3, 0, 1, 3);

    declarerChamp(QStringLiteral("Txt_LectureODO"), lecture_);
    // Declared for its length rule only: leaving the box shows the value that
    // will be handed back (eventFilter), rounded as the save rounds it.
    declarerNombre(lecture_, [] { return std::optional<FormatNombreSaisi>(); });
}

QString Frm_EntretienEffectue::texteLecture(double valeur) const {
    return FormaterNombre(valeur, heures_ ? 2 : 0, contexte_.reglagesNombres());
}

void Frm_EntretienEffectue::UpdateData() {
    date_->setDate(QDate::currentDate());
    try {
        lecture_->setText(texteLecture(DerniereLectureService(contexte_, vehicule_)));
    } catch (const ErreurSql&) {
        // The box stays empty; the load, which counts the refused read, keeps
        // the window from opening and says why once.
    }
    unite_->setText(UniteLectureOdometre(contexte_, vehicule_));
}

std::optional<double> Frm_EntretienEffectue::lecture() const {
    const std::optional<double> valeur = LireNombre(lecture_->text(), contexte_.reglagesNombres());
    if (!valeur || *valeur < 0 || *valeur > lectureMaximale) return std::nullopt;
    // Hours keep two decimals: a third is refused, never rounded away.
    if (heures_)
        return VerifierCapacite(*valeur, capaciteLecture) == RefusSaisie::Aucun ? valeur : std::nullopt;
    return double(ArrondiPair(*valeur));
}

bool Frm_EntretienEffectue::eventFilter(QObject* objet, QEvent* evenement) {
    // Leaving the reading box shows the value that will be handed back; text
    // that is not a reading stays as typed, for the save to refuse it.
    if (objet == lecture_ && evenement->type() == QEvent::FocusOut)
        if (const std::optional<double> valeur = lecture()) lecture_->setText(texteLecture(*valeur));
    return FenetreAjoutModif::eventFilter(objet, evenement);
}

bool Frm_EntretienEffectue::verifierSaisie() {
    if (!lecture()) return refuser(QStringLiteral("msg.LectureInvalide"), lecture_);
    return true;
}

void Frm_EntretienEffectue::ecrire(const QSqlDatabase&) {
    resultat_ = EntretienEffectue{date_->date(), lecture().value_or(0), note_->toPlainText()};
}

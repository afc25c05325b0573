#pragma once

#include <QMainWindow>

class QMdiArea;
struct Contexte;

// The application's one top-level window: menus, toolbar and the work area in
// which every list window opens.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(Contexte& contexte, QWidget* parent = nullptr);

    void AffLanguage(const QString& langue);
    QMdiArea* zoneTravail() const { return zone_; }

private:
    Contexte& contexte_;
    QMdiArea* zone_;
};

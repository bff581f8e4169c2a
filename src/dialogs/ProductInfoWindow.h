#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

inline constexpr int productInfoWindowId = 4001;
inline constexpr int productLineId = 4002;
inline constexpr int creditLineId = 4003;
// The window's one button; pressing it also ends the modal run with this number.
inline constexpr int productInfoOkId = 4007;

inline constexpr const char* productLineText = "Sonabrix! version 2.5";
inline constexpr const char* creditLineText = "Ear training for intervals, chords and scales";

// The product information: the product line above a credit line, and OK. exec() ends with
// productInfoOkId when OK is pressed.
class ProductInfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit ProductInfoWindow(QWidget* owner);

private:
    QWidget* clientCanvas = nullptr;
    QLabel* productLine = nullptr;
    QLabel* creditLine = nullptr;
    QPushButton* okButton = nullptr;
};

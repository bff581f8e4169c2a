#include "ProductInfoWindow.h"

#include "DialogParts.h"
#include "EmptyTitle.h"
#include "SonabrixVersion.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ProductInfoWindow::ProductInfoWindow(QWidget* owner) : QDialog(owner) {
    setWindowId(this, productInfoWindowId, "productInfoWindow");
    keepTitleBarEmpty(this);

    clientCanvas = new QWidget(this);
    setWindowId(clientCanvas, dialogClientCanvasId, "clientCanvas");
    auto* frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(clientCanvas);

    productLine = new QLabel(clientCanvas);
    setWindowId(productLine, productLineId, "productLine");
    creditLine = new QLabel(clientCanvas);
    setWindowId(creditLine, creditLineId, "creditLine");
    okButton = new QPushButton(clientCanvas);
    setWindowId(okButton, productInfoOkId, "okButton");

    creditLine->setText(QString::fromLatin1(creditLineText));
    creditLine->setAlignment(Qt::AlignCenter);
    productLine->setText(QStringLiteral("Sonabrix! version ") + QLatin1String(sonabrixVersion));
    productLine->setAlignment(Qt::AlignCenter);
    // The credit line sets the width: the product line gets exactly the size it needs.
    productLine->setMinimumSize(creditLine->sizeHint());
    okButton->setText(QStringLiteral("&OK"));
    okButton->setDefault(true);

    auto* deck = new QVBoxLayout(clientCanvas);
    deck->addWidget(productLine);
    deck->addWidget(creditLine);
    deck->addWidget(okButton, 0, Qt::AlignHCenter);

    // Sized to its contents; where it appears is left to Qt.
    resize(minimumSizeHint());
    connect(okButton, &QPushButton::clicked, this, [this] { done(productInfoOkId); });
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// The chart mode of the detail screen's nutrition section: a donut of the shares of sugar, fat and
// protein with the energy in its centre, a legend of the gram values beside it (below it when the pair
// does not fit), and the badge summary. On arrival the donut springs to size while its slices grow,
// then the percentages, the centre text, the legend and the summary fade in one after the other.
Item {
    id: root

    objectName: "nutrimentsGraph"

    /// The product shown; null shows nothing.
    property Product product
    /// The shared view model (theme and text colour).
    property ProductViewModel productViewModel
    /// Entrance progress of the whole card, 0 to 1; set to 1 when the card arrives.
    property real animationAmount: 0

    readonly property alias controller: controller

    visible: controller.showsCard
    implicitWidth: column.implicitWidth
    implicitHeight: controller.showsCard ? column.implicitHeight : 0

    Component.onCompleted: root.animationAmount = 1

    NutrimentsGraphController {
        id: controller

        product: root.product
        productViewModel: root.productViewModel
        offeredWidth: root.width
        chartWidth: chartElement.implicitWidth
        legendWidth: legend.implicitWidth
    }

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: Theme.spacing

        GridLayout {
            objectName: "chartArrangement"
            Layout.alignment: Qt.AlignHCenter
            columns: controller.sideBySide ? 2 : 1
            columnSpacing: Theme.spacing
            rowSpacing: 16

            Item {
                id: chartElement

                objectName: "sectorChart"
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                implicitWidth: 200 + 2 * Theme.padding
                implicitHeight: 200 + 2 * Theme.padding
                // Springs from nothing to full size when the card arrives.
                scale: root.animationAmount

                Behavior on scale {
                    SpringMotion {
                        response: 0.5
                        dampingFraction: 0.6
                    }
                }

                Item {
                    id: sector

                    // The donut's own entrance: its slices grow over a second, then the texts fade in.
                    property bool entered: false
                    property real growth: entered ? 1 : 0

                    anchors.centerIn: parent
                    width: 200
                    height: 200

                    Component.onCompleted: sector.entered = true

                    Behavior on growth {
                        EaseMotion {
                            curve: EaseMotion.EaseOut
                            seconds: 1
                        }
                    }

                    Rectangle {
                        objectName: "emptyCircle"
                        visible: !controller.showsDonut
                        anchors.fill: parent
                        radius: width / 2
                        color: Theme.withOpacity(Theme.gray, 0.3)
                    }
                    DonutChartView {
                        objectName: "donutChart"
                        visible: controller.showsDonut
                        anchors.fill: parent
                        slices: controller.slices
                        animationAmount: sector.growth
                        labelsShown: sector.entered
                    }
                    Text {
                        objectName: "centreText"
                        anchors.centerIn: parent
                        // Kept inside the ring's hole (0.6 of the radius), shrinking rather than covering it.
                        width: 0.6 * parent.width - 8
                        horizontalAlignment: Text.AlignHCenter
                        text: controller.centreText
                        textFormat: Text.PlainText
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 12
                        elide: Text.ElideRight
                        font: Theme.withWeight(Theme.title2, Font.Bold)
                        color: controller.textColor
                        // Fades in after the slices have mostly grown; the empty circle shows it at once.
                        opacity: !controller.showsDonut || sector.entered ? 1 : 0

                        Behavior on opacity {
                            enabled: controller.showsDonut
                            SequentialAnimation {
                                PauseAnimation {
                                    duration: 500
                                }
                                EaseMotion {
                                    curve: EaseMotion.EaseIn
                                    seconds: 0.5
                                }
                            }
                        }
                    }
                }
            }

            Column {
                id: legend

                objectName: "legend"
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                Layout.leftMargin: controller.sideBySide ? 20 : 0
                spacing: 10
                opacity: root.animationAmount

                Behavior on opacity {
                    SequentialAnimation {
                        PauseAnimation {
                            duration: 300
                        }
                        EaseMotion {
                            curve: EaseMotion.EaseIn
                            seconds: 0.5
                        }
                    }
                }

                Repeater {
                    model: controller.legendRows

                    Row {
                        id: legendItem

                        required property var modelData
                        required property int index

                        objectName: "legendItem_" + index
                        spacing: Theme.spacing

                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 10
                            height: 10
                            radius: 5
                            color: legendItem.modelData.color
                        }
                        Text {
                            objectName: "legendText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId(legendItem.modelData.labelKey) + " (" + legendItem.modelData.valueText + ")"
                            textFormat: Text.PlainText
                            font: Theme.subheadline
                            color: controller.textColor
                        }
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "summary"
            Layout.fillWidth: true
            Layout.topMargin: 20 + Theme.padding
            Layout.bottomMargin: Theme.padding
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: Theme.spacing
            opacity: root.animationAmount

            Behavior on opacity {
                SequentialAnimation {
                    PauseAnimation {
                        duration: 600
                    }
                    EaseMotion {
                        curve: EaseMotion.EaseIn
                        seconds: 0.5
                    }
                }
            }

            Item {
                Layout.preferredHeight: 50
            }
            PosNegNutrimentsView {
                objectName: "posNegNutrimentsView"
                Layout.fillWidth: true
                productViewModel: root.productViewModel
                positiveNutriments: controller.positiveNutriments
                negativeNutriments: controller.negativeNutriments
                valuesStated: controller.valuesStated
                product: root.product
            }
        }
    }
}

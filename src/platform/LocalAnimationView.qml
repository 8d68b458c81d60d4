import QtQuick
import Qt.labs.lottieqt
import Ostrel.Platform

// A vector animation of the application's resources, scaled to fit and looping for ever, or the still
// picture named to stand in for it when the animation is missing or does not decode, or nothing. Where
// animations and pictures live, and which one shows, is LocalAnimationResolver's rule.
Item {
    id: root

    /// Name of the animation asset (":/animations/<name>.json").
    property string assetName
    /// Name of the picture shown instead (":/images/<name>.svg" or ".png"); empty for none.
    property string fallbackImageName
    /// What the view settled on, for tests and hosts.
    readonly property LocalAnimationResolver resolver: resolver

    LocalAnimationResolver {
        id: resolver

        assetName: root.assetName
        fallbackImageName: root.fallbackImageName
    }

    Item {
        id: frame

        readonly property size fittedSize: resolver.fitted(resolver.animationSize, Qt.size(root.width, root.height))

        objectName: "localAnimation"
        anchors.centerIn: parent
        width: fittedSize.width
        height: fittedSize.height
        visible: resolver.shown === LocalAnimationResolver.Animation

        LottieAnimation {
            objectName: "localAnimationPlayer"
            // Qt Lottie 6.4 draws at the animation's own size from the item's top left, whatever the item's
            // size: the item keeps that size and is scaled to the fitted one.
            width: resolver.animationSize.width
            height: resolver.animationSize.height
            transformOrigin: Item.TopLeft
            scale: resolver.animationSize.width > 0 ? frame.width / resolver.animationSize.width : 1
            // Empty unless the animation is shown: nothing is loaded for a fallback or for nothing.
            source: resolver.animationSource
            loops: LottieAnimation.Infinite
            autoPlay: true
            quality: LottieAnimation.HighQuality
            onStatusChanged: {
                if (status === LottieAnimation.Error)
                    resolver.reportDecodingFailed();
            }
        }
    }

    Image {
        objectName: "localAnimationFallback"
        anchors.fill: parent
        visible: resolver.shown === LocalAnimationResolver.Fallback
        source: resolver.fallbackSource
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        sourceSize.width: Math.max(1, Math.ceil(root.width * Screen.devicePixelRatio))
        sourceSize.height: Math.max(1, Math.ceil(root.height * Screen.devicePixelRatio))
    }
}

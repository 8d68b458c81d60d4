import QtQuick
import QtTest
import Qt.labs.lottieqt
import Ostrel.Platform

// Animations and pictures come from the test's resources: test-pulse (a green dot of ours in a 200 x 100
// animation), test-broken (JSON that is no animation) and the picture test-fallback (a blue square).
Item {
    id: host

    width: 390
    height: 844

    Component {
        id: animationComponent

        LocalAnimationView {
            anchors.fill: parent
        }
    }

    Component {
        id: effectComponent

        Rectangle {
            property alias effect: view.effect
            readonly property alias view: view

            anchors.fill: parent
            color: "white"

            VisualEffectView {
                id: view

                anchors.fill: parent
            }
        }
    }

    TestCase {
        name: "LocalAnimationView"
        when: windowShown

        function isGreen(pixel) {
            return pixel.g > 0.6 && pixel.r < 0.4 && pixel.b < 0.5;
        }

        function isBlue(pixel) {
            return pixel.b > 0.8 && pixel.r < 0.2;
        }

        function test_drawsTheAnimationFittedAndLooping() {
            let view = createTemporaryObject(animationComponent, host,
                                             { assetName: "test-pulse", fallbackImageName: "test-fallback" });
            let frame = findChild(view, "localAnimation");
            let player = findChild(view, "localAnimationPlayer");
            tryCompare(player, "status", LottieAnimation.Ready);
            verify(frame.visible);
            // 200 x 100 fitted into 390 x 844, centred.
            compare(frame.width, 390);
            compare(frame.height, 195);
            fuzzyCompare(frame.y, (844 - 195) / 2, 1);
            compare(player.loops, -1, "loops for ever");
            verify(player.autoPlay);
            // Qt Lottie 6.4 paints the first frame offscreen but does not advance frames there (nor under
            // Xvfb in this runner), so the test checks what is drawn, not that it moves.
            verify(!findChild(view, "localAnimationFallback").visible);

            // The dot is drawn in the middle, nothing at the sides of the fitted frame.
            let image;
            tryVerify(() => {
                image = grabImage(view);
                return isGreen(image.pixel(195, 422));
            }, 5000, "the player draws the dot");
            verify(!isGreen(image.pixel(10, 422)), "the dot stays in the middle");
            verify(!isGreen(image.pixel(195, 100)), "nothing drawn outside the fitted frame");

        }

        function test_showsTheFallbackOrNothing_data() {
            return [
                { tag: "missing, with fallback", asset: "no-such-animation", fallback: "test-fallback", shows: true },
                { tag: "undecodable, with fallback", asset: "test-broken", fallback: "test-fallback", shows: true },
                { tag: "missing, without fallback", asset: "no-such-animation", fallback: "", shows: false },
                { tag: "undecodable, without fallback", asset: "test-broken", fallback: "", shows: false },
            ];
        }

        function test_showsTheFallbackOrNothing(data) {
            let view = createTemporaryObject(animationComponent, host,
                                             { assetName: data.asset, fallbackImageName: data.fallback });
            let picture = findChild(view, "localAnimationFallback");
            verify(!findChild(view, "localAnimation").visible);
            compare(findChild(view, "localAnimationPlayer").source, "", "nothing loaded");
            compare(picture.visible, data.shows);
            if (!data.shows)
                return;
            tryCompare(picture, "status", Image.Ready);
            // The square picture, aspect-fit: full width, centred vertically.
            let image = grabImage(view);
            verify(isBlue(image.pixel(195, 422)));
            verify(isBlue(image.pixel(5, 422)));
            verify(!isBlue(image.pixel(195, 100)), "nothing drawn above the fitted picture");
        }

        function test_effectViewShowsNothingWithoutAnEffectAndTheEffectItIsGiven() {
            let backdrop = createTemporaryObject(effectComponent, host);
            let effect = findChild(backdrop.view, "visualEffect");
            verify(!effect.visible);
            compare(grabImage(backdrop).pixel(100, 100), Qt.rgba(1, 1, 1, 1));

            backdrop.effect = BlurBackground.Dark;
            verify(effect.visible);
            verify(grabImage(backdrop).pixel(100, 100).r < 0.5, "the dark material darkens the backdrop");

            backdrop.effect = BlurBackground.Light;
            verify(grabImage(backdrop).pixel(100, 100).r > 0.9);
        }
    }
}

package com.zorvek.service;

/**
 * The ad SDK behind the native service: a studio wraps its ad network in one of these and
 * installs it with {@link JniService#install}. Called on the UI thread.
 */
public interface AdProvider {
    /** What the SDK reports about one ad it was asked to show; any thread. */
    interface Listener {
        /** The ad became visible. */
        void onShown();

        /** The ad was clicked. */
        void onClicked();

        /**
         * The ad is over: a status of the game ({@link JniService#CALL_SUCCESS} watched to the end,
         * {@link JniService#CALL_CANCEL} closed early, {@link JniService#CALL_FAILED},
         * {@link JniService#CALL_LOAD_FAILED}, {@link JniService#CALL_ERROR}). Only the first call counts.
         */
        void onFinished(int status);
    }

    /**
     * Shows an ad of the game's type (1 top banner, 2 bottom banner, 3 interstitial, 4 rewarded
     * video, 5 native ad) for the placement; x and y place the native ad, in pixels from the
     * screen's top-left corner.
     */
    void show(int type, String placeId, int x, int y, Listener listener);

    /** Removes the banner or native ad of that type. */
    void close(int type);
}
